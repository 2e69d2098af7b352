#pragma once

#include "game/core/utils/StringUtils.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"

// A record is declared as the list of its values. Each line gives a getter Name() and a setter
// SetName(value); only readers and tests call setters, since everybody shares a record.
//
//     KELVOS_COLUMN(int32_t, Lvl, "lvl");            read from the row; 0 for an empty cell
//     KELVOS_COLUMN(int32_t, MinHQ, "minHQ", -1);    with a fallback, which may be an earlier value
//     KELVOS_VALUE(bool, IsBeam);                    not a plain column: ReadRow works it out
//     KELVOS_VALUE(bool, PlayerFacing, true);        the same for every row
//
// The type chooses how a cell is read. A text or a list is empty where its cell is.
#define KELVOS_COLUMN(Type, Name, ...) KELVOS_VALUE(Type, Name, ReadColumn<Type>(__VA_ARGS__))

#define KELVOS_VALUE(Type, Name, ...)                                                        \
private:                                                                                     \
    Type valueOf##Name = Type(__VA_ARGS__);                                                  \
                                                                                             \
public:                                                                                      \
    KELVOS_MAY_OVERRIDE(::kelvos::RecordResult<Type> Name() const { return valueOf##Name; }) \
    void Set##Name(Type value) {                                                             \
        valueOf##Name = std::move(value);                                                    \
    }                                                                                        \
    static_assert(true)

// Whether a getter implements an interface depends on the record, so it cannot say "override".
#if defined(__clang__)
#define KELVOS_MAY_OVERRIDE(...)                                                                             \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winconsistent-missing-override\"") \
        __VA_ARGS__ _Pragma("clang diagnostic pop")
#else
#define KELVOS_MAY_OVERRIDE(...) __VA_ARGS__
#endif

// The usual columns of IGeometryVO, but for IconRotationSpeed. They follow AssetName and BundleName.
#define KELVOS_ICON_COLUMNS                                                     \
    KELVOS_COLUMN(std::string, IconAssetName, "iconAssetName", AssetName());    \
    KELVOS_COLUMN(std::string, IconBundleName, "iconBundleName", BundleName()); \
    KELVOS_ICON_CAMERA_COLUMNS

#define KELVOS_ICON_CAMERA_COLUMNS                                                                     \
    KELVOS_COLUMN(Vec3, IconCameraPosition, "iconCameraPosition");                                     \
    KELVOS_COLUMN(Vec3, IconLookatPosition, "iconLookatPosition");                                     \
    KELVOS_COLUMN(Vec3, IconCloseupCameraPosition, "iconCloseupCameraPosition", IconCameraPosition()); \
    KELVOS_COLUMN(Vec3, IconCloseupLookatPosition, "iconCloseupLookatPosition", IconLookatPosition())

// The columns of IUnlockableVO.
#define KELVOS_UNLOCK_COLUMNS                                             \
    KELVOS_COLUMN(Vec3, IconUnlockScale, "iconUnlockScale", Vec3::One()); \
    KELVOS_COLUMN(Vec3, IconUnlockRotation, "iconUnlockRotation");        \
    KELVOS_COLUMN(Vec3, IconUnlockPosition, "iconUnlockPosition")

namespace kelvos {

class Row;

namespace detail {

template <class T>
struct RecordResultOf {
    using Type = std::conditional_t<std::is_scalar_v<T>, T, const T&>;
};
template <class T>
struct RecordResultOf<Ref<T>> {
    using Type = T*;
};

}  // namespace detail

// What a record's getter returns: a number by value, a Ref as a pointer, the rest by reference.
template <class T>
using RecordResult = typename detail::RecordResultOf<T>::Type;

// Reads the columns of a record while it is constructed. Made without a row, a record has the
// values of an empty one and is filled through its setters.
class RecordColumns : public virtual IValueObject {
public:
    const std::string& Uid() const override { return recordUid; }
    void SetUid(std::string uid) { recordUid = std::move(uid); }

    // False for a row that is too broken to be offered; the store leaves it out.
    virtual bool IsUsable() const { return true; }

protected:
    RecordColumns() = default;
    explicit RecordColumns(const Row& row);

    // Whatever is more than a plain column. Runs once all of those have been read.
    virtual void ReadRow(const Row&) {}
    void FinishReading();

    template <class T>
    T ReadColumn(std::string_view column, T fallback = {}) const {
        if (rowBeingRead != nullptr) {
            ReadCell(column, fallback);
        }
        return fallback;
    }
    std::string HexColumn(std::string_view column) const;
    // The first entry of a string-array cell.
    std::string FirstOfColumn(std::string_view column) const;
    // A text cell cut at commas, with blanks kept.
    StringList CommaListColumn(std::string_view column) const;

private:
    // `value` comes in as the fallback; flags and lists have none.
    void ReadCell(std::string_view column, std::string& value) const;
    void ReadCell(std::string_view column, int32_t& value) const;
    void ReadCell(std::string_view column, uint32_t& value) const;
    void ReadCell(std::string_view column, float& value) const;
    void ReadCell(std::string_view column, bool& value) const;
    void ReadCell(std::string_view column, Vec3& value) const;
    void ReadCell(std::string_view column, StringList& value) const;
    void ReadCell(std::string_view column, IntList& value) const;
    void ReadCell(std::string_view column, std::vector<float>& value) const;
    void ReadCell(std::string_view column, std::vector<Vec3>& value) const;
    void ReadCell(std::string_view column, SoundList& value) const;
    void ReadCell(std::string_view column, ArmorType& value) const;

    template <NamedEnum E>
    void ReadCell(std::string_view column, E& value) const {
        const std::string name = ReadColumn<std::string>(column);
        if (!name.empty()) {
            value = StringUtils::ParseEnum<E>(name);
        }
    }

    std::string recordUid;
    const Row* rowBeingRead = nullptr;
};

// One row of static data as a typed value: New<BuildingTypeVO>(row).
class StaticRecord : public Object, public RecordColumns {
public:
    StaticRecord() = default;
    explicit StaticRecord(const Row& row) : RecordColumns(row) {}

protected:
    void OnCreated() override { FinishReading(); }
};

}  // namespace kelvos
