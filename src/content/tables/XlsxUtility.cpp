#include "content/tables/XlsxUtility.h"

#include "content/tables/XlsxLoader.h"
#include "engine/base/Error.h"
#include "engine/base/types/Type.h"

namespace VEXA::Xlsx {

using namespace Engine;

ENGINE_REGISTER(XlsxUtility);

void XlsxUtility::Describe(Type<XlsxUtility>& type) {
    type.Static("MakeKey(table, ...)", [](const XlsxLoaderBase* table, Arguments values) {
        if (!table) throw Error("a key needs the table whose key types it has");
        return table->KeyOf(values);
    });
}

} // namespace VEXA::Xlsx
