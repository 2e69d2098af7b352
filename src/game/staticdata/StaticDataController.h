#pragma once

#include "game/staticdata/sheets/SheetFormat.h"

namespace kelvos {

namespace Rules {
class Content;
}

class Catalog;
class Row;

// A uid or an upgrade group that the static data does not have.
class KeyNotFoundError final : public std::out_of_range {
public:
    KeyNotFoundError(std::string_view kind, std::string_view key);
};

// Holds every record of the static data by type and uid. Records are shared and read-only, and a
// lookup is one hash lookup. A type that is not loaded behaves as an empty one.
class StaticDataController final : public Object {
public:
    StaticDataController();

    // Loads every record type of the game, each after the types that it refers to.
    void LoadAll(Catalog* catalog);

    // Consumes the sheet. A reader's failure, such as a dangling uid, reaches the caller.
    template <class T>
    void Load(Catalog* catalog, std::string_view sheetName) {
        Unload<T>();
        ConsumeSheet(catalog, sheetName, [this](const Row& row) {
            T* record = New<T>(row);
            if (record->IsUsable()) {
                Add(UidOf(row), record);
            }
        });
    }

    // Throws for a uid that is there already.
    template <class T>
    void Add(const std::string& uid, T* record) {
        Table<T>& table = TableOf<T>();
        if (!table.byUid.try_emplace(uid, record).second) {
            throw std::invalid_argument("Duplicate static data uid " + uid);
        }
        table.all.push_back(record);
        table.owned.emplace_back(record);
        RulesContent.reset();
    }

    // Throws KeyNotFoundError for a missing uid.
    template <class T>
    T* Get(std::string_view uid) {
        T* record = GetOptional<T>(uid);
        if (record == nullptr) {
            throw KeyNotFoundError(TypeId::Of<T>().Name(), uid);
        }
        return record;
    }

    template <class T>
    T* GetOptional(std::string_view uid) {
        const TextMap<T*>& byUid = TableOf<T>().byUid;
        const auto found = byUid.find(uid);
        return found != byUid.end() ? found->second : nullptr;
    }

    // In row order.
    template <class T>
    const std::vector<T*>& GetAll() {
        return TableOf<T>().all;
    }

    template <class T>
    void Unload() {
        TableOf<T>().Flush();
        RulesContent.reset();
    }

    void Exterminate();

    // The tables that the shared rules read, made of these records when first asked for (`GameRules::Content`).
    std::shared_ptr<const Rules::Content> RulesContent;

private:
    struct AnyTable {
        virtual ~AnyTable() = default;
        virtual void Flush() = 0;
    };

    template <class T>
    struct Table final : AnyTable {
        void Flush() override {
            byUid.clear();
            all.clear();
            owned.clear();
        }

        TextMap<T*> byUid;
        std::vector<T*> all;
        std::vector<Ref<Object>> owned;
    };

    template <class T>
    Table<T>& TableOf() {
        static const size_t SLOT = NextSlot();
        if (SLOT >= tables.size()) {
            tables.resize(SLOT + 1);
        }
        if (!tables[SLOT]) {
            tables[SLOT] = std::make_unique<Table<T>>();
        }
        return static_cast<Table<T>&>(*tables[SLOT]);
    }

    static size_t NextSlot();
    static const std::string& UidOf(const Row& row);
    static void ConsumeSheet(Catalog* catalog, std::string_view sheetName,
                             const std::function<void(const Row&)>& readRow);

    std::vector<std::unique_ptr<AnyTable>> tables;
};

}  // namespace kelvos
