/*
 * Tests the push client against a raw TCP peer: how frames are cut and joined, what a broken
 * connection costs, and how the waits between reconnects run. Messages pass through the client's
 * queues, while connection events are collected in one list and everything else is read from the
 * log. Taking a log line removes it, so each count covers what was logged since the last matching
 * call. Several tests hold time still while they wait for a line, then advance it by exact
 * amounts.
 */
#include "net/push/PushClient.h"

#include "engine/base/Time.h"
#include "proto/schemas/push.pb.h"
#include "support/EngineTest.h"
#include "support/common/RawPeer.h"

namespace {

using namespace Engine;
using namespace testing;
using namespace VEXA::Network;
using namespace std::string_literals;
using VEXA::Proto::Message;

Message Envelope(std::string type, std::size_t dataLength = 0) {
    Message envelope;
    envelope.set_type(std::move(type));
    envelope.set_data(Bytes(dataLength, 'x'));
    return envelope;
}

/// An envelope that holds only a type of one letter.
Bytes FrameOf(char type) {
    // The first two bytes are the length of the rest, low byte first: 3 for the tag, the text
    // length 1 and the letter. The s suffix is needed because the zero byte would end a plain C
    // string.
    return "\x03\x00\x12\x01"s + type;
}

class PushConnection : public ::Test::EngineTest {
protected:
    void SetUp() override {
        Start();
        client = SceneObject::Create("Push").AddComponent<PushClient>();
        // Keeps a quiet peer from being taken for a stalled one; the test about silence sets its
        // own limit.
        client->m_streamTimeout = 0;
        client->OnConnected.Add([this](bool again) { events.push_back(again ? "reconnected" : "connected"); });
        client->OnReconnectFailed.Add([this] { events.push_back("gave up"); });
    }

    void Connect(std::string host = "127.0.0.1") {
        client->ConnectAsync(std::move(host), peer.Listen().Port());
        AwaitConnection();
    }

    void AwaitConnection() {
        RunUntil([&] { return peer.Accept(); });
        RunUntil([&] { return client->Connected(); });
    }

    std::string NextType() {
        PushClient::Envelope envelope;
        RunUntil([&] { return (envelope = client->DequeueMessage()) != nullptr; });
        return envelope->type();
    }

    /// With time standing still, so that no wait can end meanwhile.
    void AwaitLine(std::string_view part) {
        RunUntil([&] { return log.Take(part) > 0; }, {});
    }

    Handle<PushClient> client;
    ::Test::RawPeer peer;
    std::vector<std::string> events;
};

TEST(PushWire, FramesMaySplitAtAnyByte) {
    // The empty frame after a must not stop the reader before b and c. The frame of b holds 306
    // bytes, so both bytes of its length are in use.
    Bytes stream = FrameOf('a') + "\0\0"s, frame;
    ASSERT_TRUE(PushWire::WriteFrame(Envelope("b", 300), frame));
    stream += frame + FrameOf('c');

    // Runs from single bytes up to the whole stream in one piece, so that cuts fall inside lengths
    // as well as contents, and one Append may bring several frames.
    for (std::size_t step = 1; step <= stream.size(); ++step) {
        PushWire::FrameReader reader;
        std::string types;
        for (std::size_t at = 0; at < stream.size(); at += step) {
            reader.Append(ByteView(stream).substr(at, step));
            while (const auto envelope = reader.Take()) types += envelope->type();
        }
        ASSERT_EQ(types, "abc") << step;
    }
}

TEST_F(PushConnection, LargestFrameIsSentAndALargerMessageIsDroppedAlone) {
    // Type and data take 7 bytes besides the 65527 of data, which gives 65534. One more byte of
    // data gives 65535, which is no longer sent, though the same size is accepted from the peer
    // below.
    const Message largest = Envelope("a", 65527);
    ASSERT_EQ(largest.ByteSizeLong(), 65534u);
    // All three are queued before there is a connection and must go out in order once it is up,
    // without the dropped one.
    client->EnqueueMessage(largest);
    client->EnqueueMessage(Envelope("b", 65528));
    client->EnqueueMessage(Envelope("c"));
    Connect("localhost");

    RunUntil([&] { return peer.Received().ends_with(FrameOf('c')); });
    EXPECT_TRUE(peer.Received() == "\xFE\xFF" + largest.SerializeAsString() + FrameOf('c'));
    EXPECT_EQ(log.TakeErrors("message exceed the maximum size of 65536"), 1);

    peer.Send("\xFF\xFF" + Envelope("d", 65528).SerializeAsString());
    EXPECT_EQ(NextType(), "d");
    EXPECT_THAT(events, ElementsAre("connected"));
}

TEST_F(PushConnection, EveryKindOfBrokenPeerCostsOneReconnectAndOnlyThePartialFrame) {
    const std::function<void()> faults[] = {
        [&] { peer.Close(); },
        [&] { peer.Send("\xFF\xFF\xFF"); }, // completes the frame with what is no message
        [&] {
            // Sending into a reset connection makes the send loop fail along with the receive
            // loop, yet the two failures together may start only one reconnect.
            peer.Reset();
            for (int i = 0; i < 20; ++i) client->EnqueueMessage(Envelope("fails both loops"));
        },
    };
    Connect();
    for (const auto& fault : faults) {
        // The two extra bytes begin a frame that is never properly finished. If they outlived the
        // connection, they would shift the next stream and its a would not be read.
        peer.Send(FrameOf('a') + "\x03\x00"s);
        EXPECT_EQ(NextType(), "a");
        fault();
        RunUntil([&] { return !client->Connected(); });
        AwaitConnection();
        EXPECT_EQ(log.Take("try reconnecting after 1 seconds"), 1);
        // The line above is already taken, so this finds any further wait. The wait is 1 second
        // every time, as a successful connection starts the count afresh.
        EXPECT_EQ(log.Take("try reconnecting"), 0);
    }
    EXPECT_THAT(events, ElementsAre("connected", "reconnected", "reconnected", "reconnected"));
}

TEST_F(PushConnection, SilenceEndsTheConnection) {
    client->m_streamTimeout = 1;
    Connect();
    AwaitLine("the peer has stalled");
    // Time has not moved since the line appeared, so the wait before the reconnect cannot have
    // ended.
    EXPECT_FALSE(client->Connected());
}

TEST_F(PushConnection, AConnectThatIsNeverAnsweredTimesOutAndIsTriedAgain) {
    client->m_connectTimeout = 1;
    client->ConnectAsync("127.0.0.1", peer.Clog().Port());
    AwaitLine(fmt::format("connect to 127.0.0.1:{} timeout", peer.Port()));
    EXPECT_EQ(log.Take("try reconnecting after 1 seconds"), 1);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(PushConnection, WaitsGrowInRealTimeUntilItGivesUp) {
    // Game time stands still, so the waits must follow unscaled time. Nobody listens on the port
    // yet, so every attempt fails.
    Time::SetTimeScale(0);
    client->m_maxRetryCount = 3;
    client->ConnectAsync("127.0.0.1", peer.Port());
    for (const int seconds : {1, 2, 3}) {
        AwaitLine(fmt::format("try reconnecting after {} seconds", seconds));
        // Stops 50 ms short of the wait and then steps 50 ms past it: for 2 seconds, nothing may
        // happen at 1950 ms, and the attempt must have begun at 2050 ms.
        Frames(1, std::chrono::milliseconds(seconds * 1000 - 50));
        EXPECT_EQ(log.Take("reconnecting to"), 0);
        Frames(1, std::chrono::milliseconds(100));
        EXPECT_EQ(log.Take("reconnecting to"), 1);
    }
    AwaitLine("after 3 retries");
    EXPECT_THAT(events, ElementsAre("gave up"));

    // Giving up is not final: an explicit call starts again with a wait of 1 second, and the peer
    // begins to listen before it ends.
    client->Reconnect(true);
    AwaitLine("try reconnecting after 1 seconds");
    peer.Listen();
    AwaitConnection();
}

TEST_F(PushConnection, CompleteDisconnectCallsEverythingOffUntilTheNextConnect) {
    client->ConnectAsync("127.0.0.1", peer.Port());
    AwaitLine("try reconnecting after 1 seconds");
    client->Disconnect(true);
    // After a complete disconnect even an explicit reconnect does nothing. The 3 seconds outlast
    // the wait of 1 second that was pending.
    client->Reconnect(true);
    Seconds(3);
    EXPECT_EQ(log.Take("reconnecting"), 0);

    Connect();
    client->ConnectAsync("127.0.0.1", peer.Port());
    EXPECT_EQ(log.TakeErrors("disconnect the previous connection first"), 1);
    peer.Close();
    AwaitLine("try reconnecting after 1 seconds");

    // Destroys the client from inside its own event. The listener added in SetUp comes first, so
    // "reconnected" is still recorded, and nothing may follow it.
    client->OnConnected.Add([this](bool) { client->GetSceneObject().DestroyNow(); });
    RunUntil([&] { return !client; });
    Seconds(3);
    EXPECT_THAT(events, ElementsAre("connected", "reconnected"));
}

} // namespace
