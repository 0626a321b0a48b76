/*
 * Holds the parts of a table that do not depend on its row type: what scripts can call, the
 * enumerator, and the reading of records. A typed loader first calls `CountRecords` to size its
 * storage, then `ReadRows`, whose callback decodes and indexes each record.
 */
#include "content/tables/XlsxLoader.h"

#include "engine/base/types/Type.h"
#include "proto/MessageConvert.h"

#include <google/protobuf/message.h>

#include <numeric>

namespace VEXA::Xlsx {

using namespace Engine;

namespace {

// Copies shared pointers, not messages, so the list keeps its rows even if the table is loaded
// anew.
std::vector<XlsxLoaderBase::AnyRow> RowsOf(const XlsxLoaderBase& table) {
    std::vector<XlsxLoaderBase::AnyRow> rows;
    rows.reserve(static_cast<std::size_t>(table.Count()));
    for (int i = 0; i < table.Count(); ++i) rows.push_back(table.RowAt(i));
    return rows;
}

} // namespace

ENGINE_REGISTER(XlsxLoaderBase);
ENGINE_REGISTER(XlsxLoaderBase::Enumerator);

void XlsxLoaderBase::Describe(Type<XlsxLoaderBase>& type) {
    type.Property("Count", &XlsxLoaderBase::Count)
        .Property("Data", &RowsOf)
        .Method("Get(...)", &XlsxLoaderBase::RowWithKey)
        .Method("GetEnumerator()", &XlsxLoaderBase::GetEnumerator)
        .Method("operator[](position)", &XlsxLoaderBase::RowAt)
        // By the positions that the indexer takes, from 0.
        .Method("operator pairs()", [](const XlsxLoaderBase& self) {
            std::vector<int> positions(static_cast<std::size_t>(self.Count()));
            std::iota(positions.begin(), positions.end(), 0);
            return positions;
        });
}

void XlsxLoaderBase::Enumerator::Describe(Type<Enumerator>& type) {
    type.Method("MoveNext()", &Enumerator::MoveNext).Property("Current", &Enumerator::Current);
}

bool XlsxLoaderBase::Enumerator::MoveNext() {
    // `m_next` is the current position plus one, and 0 before the start. It stops at one past the
    // size: with two rows the calls give true, true, false, and then false however often they are
    // repeated.
    if (m_next <= m_rows.size()) ++m_next;
    return m_next <= m_rows.size();
}

XlsxLoaderBase::AnyRow XlsxLoaderBase::Enumerator::Current() const {
    return m_next > 0 && m_next <= m_rows.size() ? m_rows[m_next - 1] : nullptr;
}

std::shared_ptr<XlsxLoaderBase::Enumerator> XlsxLoaderBase::GetEnumerator() const {
    return std::make_shared<Enumerator>(RowsOf(*this));
}

void XlsxLoaderBase::ReadRows(ByteView bytes, const std::function<bool(ByteView)>& add) {
    ByteReader reader(bytes);
    for (int number = 1; !reader.AtEnd(); ++number) {
        try {
            if (!add(reader.TakeCounted())) throw Error("an earlier row has the same key");
        } catch (const Error& error) {
            // Covers a broken length, a failed decode and a repeated key alike; rows are numbered
            // from 1.
            throw Error("row {}: {}", number, error.what());
        }
    }
}

void XlsxLoaderBase::Decode(ByteView record, google::protobuf::Message& row) {
    if (!row.ParseFromArray(record.data(), static_cast<int>(record.size()))) throw Error("it does not decode");
}

std::size_t XlsxLoaderBase::CountRecords(ByteView bytes) {
    std::size_t count = 0;
    // Stops quietly at a malformed record, which `ReadRows` then reports. The count must not fall
    // short of the rows that get added, because the loader keeps their addresses and its reserved
    // vector must not grow. A whole record followed by a length of 10 with only 2 bytes left
    // counts as 1.
    for (ByteReader reader(bytes); reader.Rest().size() >= sizeof(std::uint32_t); ++count) {
        const auto length = reader.TakeLittleEndian<std::uint32_t>();
        if (length > reader.Rest().size()) break;
        reader.Take(length);
    }
    return count;
}

} // namespace VEXA::Xlsx
