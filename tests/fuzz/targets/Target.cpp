#include "fuzz/targets/Target.h"

#include "support/common/Drawing.h"

namespace Fuzz {

void Boot(Test::ClientRig& client) {
    // Beneath the tree that keeps the client quiet.
    client.baseTrees.insert(client.baseTrees.end() - 1, Test::SourcePath("sample/game"));
    client.options.soundOutput = Engine::SoundOutput::Memory;
    Test::EnableDrawing(client, 32, 32);
    client.Boot();
}

} // namespace Fuzz
