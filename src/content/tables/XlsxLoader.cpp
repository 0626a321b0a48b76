#include "content/tables/XlsxLoader.h"

#include "engine/base/types/Type.h"
#include "proto/MessageConvert.h"

#include <google/protobuf/message.h>

namespace VEXA::Xlsx {

using namespace Engine;

ENGINE_REGISTER(XlsxLoaderBase);

void XlsxLoaderBase::Describe(Type<XlsxLoaderBase>& type) {
    type.Property("Count", &XlsxLoaderBase::Count)
        .Property("Data",
                  [](XlsxLoaderBase& self) {
                      std::vector<AnyRow> rows;
                      for (int i = 0; i < self.Count(); ++i) rows.push_back(self.RowAt(i));
                      return rows;
                  })
        .Method("Get(...)", &XlsxLoaderBase::RowWithKey)
        .Method("operator[](position)", &XlsxLoaderBase::RowAt);
}

void XlsxLoaderBase::ReadRows(ByteView bytes, const std::function<bool(ByteView)>& add) {
    ByteReader reader(bytes);
    for (int number = 1; !reader.AtEnd(); ++number) {
        try {
            if (!add(reader.TakeCounted())) throw Error("an earlier row has the same key");
        } catch (const Error& error) {
            throw Error("row {}: {}", number, error.what());
        }
    }
}

void XlsxLoaderBase::Decode(ByteView record, google::protobuf::Message& row) {
    if (!row.ParseFromArray(record.data(), static_cast<int>(record.size()))) throw Error("it does not decode");
}

std::size_t XlsxLoaderBase::CountRecords(ByteView bytes) {
    std::size_t count = 0;
    for (ByteReader reader(bytes); reader.Rest().size() >= sizeof(std::uint32_t); ++count) {
        const auto length = reader.TakeLittleEndian<std::uint32_t>();
        if (length > reader.Rest().size()) break;
        reader.Take(length);
    }
    return count;
}

} // namespace VEXA::Xlsx
