#pragma once

#include "content/tables/XlsxUtility.h"
#include "engine/base/io/Bytes.h"
#include "proto/Protobuf.h"

#include <memory_resource>
#include <unordered_map>

namespace VEXA::Xlsx {

/// A configuration table, whatever its rows are. This is also what scripts see of one.
///
/// A table's file is a record for each row and nothing else: the length, 32 bits little-endian, and the message.
/// Rows are shared, not copied, and one that is held stays valid when its table has gone.
class XlsxLoaderBase {
public:
    using AnyRow = std::shared_ptr<const google::protobuf::Message>;

    virtual ~XlsxLoaderBase() = default;

    /// Replaces the rows. A malformed record or a repeated key throws, and leaves the table as it was.
    virtual void Load(Engine::ByteView bytes) = 0;

    virtual const google::protobuf::Descriptor& TargetType() const = 0;
    virtual int Count() const = 0;
    virtual AnyRow RowAt(int position) const = 0;
    virtual AnyRow RowWithKey(Engine::Arguments values) const = 0;

    /// The key that `RowWithKey` looks for, one value for each key field; see `XlsxUtility::MakeKey`.
    virtual std::optional<Engine::ValueList> KeyOf(Engine::Arguments values) const = 0;

    /// Walks the rows in the order of the file. It starts before the first; each `MoveNext` steps to the next.
    class Enumerator {
    public:
        explicit Enumerator(std::vector<AnyRow> rows) : m_rows(std::move(rows)) {}

        /// False once past the last row.
        bool MoveNext();

        /// None before the first row and past the last.
        AnyRow Current() const;

        static void Describe(Engine::Type<Enumerator>& type);

    private:
        std::vector<AnyRow> m_rows;
        std::size_t m_next = 0;
    };

    /// Over the rows as they are now.
    std::shared_ptr<Enumerator> GetEnumerator() const;

    static void Describe(Engine::Type<XlsxLoaderBase>& type);

protected:
    /// Hands each record to `add`, which gives false for a repeated key. A failure names the row.
    static void ReadRows(Engine::ByteView bytes, const std::function<bool(Engine::ByteView)>& add);
    static void Decode(Engine::ByteView record, google::protobuf::Message& row);

    /// How many records there are, up to the first that is malformed.
    static std::size_t CountRecords(Engine::ByteView bytes);
};

/// A table of `T`, in the order of its file.
template <class T>
class XlsxLoader : public XlsxLoaderBase {
public:
    using Row = std::shared_ptr<const T>;
    using ListType = std::vector<Row>;

    /// By one value for each key field; see `XlsxUtility::MakeKey`. None when there is no such row.
    virtual Row Get(Engine::Arguments values) const = 0;

    /// None outside the table.
    Row operator[](int position) const {
        return position >= 0 && position < Count() ? Data[static_cast<std::size_t>(position)] : nullptr;
    }

    auto begin() const { return Data.begin(); }
    auto end() const { return Data.end(); }

    const google::protobuf::Descriptor& TargetType() const final { return *T::descriptor(); }
    int Count() const final { return static_cast<int>(Data.size()); }
    AnyRow RowAt(int position) const final { return (*this)[position]; }
    AnyRow RowWithKey(Engine::Arguments values) const final { return Get(values); }

    ListType Data;
};

/// A table of `T` with an index by the fields whose getters are `KeyFields`.
template <class T, auto... KeyFields>
class KeyedXlsxLoader final : public XlsxLoader<T> {
    template <auto Field>
    using KeyPart = std::decay_t<std::invoke_result_t<decltype(Field), const T&>>;

public:
    using typename XlsxLoader<T>::Row;
    using typename XlsxLoader<T>::ListType;
    using Key = std::tuple<KeyPart<KeyFields>...>;

    /// To the position of the row in the file.
    using IndexType = std::pmr::unordered_map<Key, std::uint32_t, XlsxUtility::KeyHash>;

    const IndexType& Index() const { return m_storage->index; }

    Row Get(const Key& key) const {
        const auto found = Index().find(key);
        return found != Index().end() ? Row(m_storage->rows, &(*m_storage->rows)[found->second]) : nullptr;
    }

    Row Get(Engine::Arguments values) const override {
        const std::optional<Key> key = XlsxUtility::MakeKey<KeyPart<KeyFields>...>(values);
        return key ? Get(*key) : nullptr;
    }

    std::optional<Engine::ValueList> KeyOf(Engine::Arguments values) const override {
        const std::optional<Key> key = XlsxUtility::MakeKey<KeyPart<KeyFields>...>(values);
        if (!key) return std::nullopt;
        return std::apply([](const auto&... part) { return Engine::ValueList{Engine::Value(part)...}; }, *key);
    }

    void Load(Engine::ByteView bytes) override {
        const std::size_t count = XlsxLoaderBase::CountRecords(bytes);
        auto storage = std::make_unique<Storage>();
        storage->rows->reserve(count); // for good: rows never move
        storage->index.reserve(count);
        ListType list;
        list.reserve(count);
        XlsxLoaderBase::ReadRows(bytes, [&](Engine::ByteView record) {
            const auto position = static_cast<std::uint32_t>(list.size());
            T& row = storage->rows->emplace_back();
            XlsxLoaderBase::Decode(record, row);
            list.emplace_back(storage->rows, &row);
            return storage->index.try_emplace(Key((row.*KeyFields)()...), position).second;
        });
        this->Data = std::move(list);
        m_storage = std::move(storage);
    }

private:
    /// Rows and index entries come in large blocks, since an allocation for each would cost as much as the decoding.
    struct Storage {
        std::shared_ptr<std::vector<T>> rows = std::make_shared<std::vector<T>>();
        std::pmr::monotonic_buffer_resource indexMemory;
        IndexType index{&indexMemory};
    };

    std::unique_ptr<Storage> m_storage = std::make_unique<Storage>();
};

} // namespace VEXA::Xlsx
