#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// An asset and the bundle that holds it, which the asset manager enters in its manifest.
class BundledAssetVO : public StaticRecord, public virtual IAssetVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
};

// A picture.
class TextureVO final : public BundledAssetVO {
public:
    using BundledAssetVO::BundledAssetVO;
};

// A visual effect.
class EffectsTypeVO final : public BundledAssetVO {
public:
    using BundledAssetVO::BundledAssetVO;
};

// A shader.
class ShaderTypeVO final : public BundledAssetVO {
public:
    using BundledAssetVO::BundledAssetVO;
};

// An object that code loads by its asset name.
class CommonAssetVO final : public BundledAssetVO {
public:
    using BundledAssetVO::BundledAssetVO;

    KELVOS_COLUMN(std::string, Name, "name");
};

// A sound clip.
class AudioTypeVO final : public BundledAssetVO {
public:
    using BundledAssetVO::BundledAssetVO;

    KELVOS_COLUMN(AudioCategory, Category, "category");
    KELVOS_COLUMN(bool, Loop, "loop");
};

// A screen's layout, and what the HUD does behind that screen.
class UITypeVO final : public BundledAssetVO {
public:
    using BundledAssetVO::BundledAssetVO;

    KELVOS_COLUMN(bool, ShowHUDWhileDisplayed, "ShowHUDWhileDisplayed");
    KELVOS_COLUMN(bool, HideHUDAfterClosing, "HideHUDAfterClosing");
};

// The art of one tier of data cards.
class DataCardTierVO final : public BundledAssetVO {
public:
    using BundledAssetVO::BundledAssetVO;

    KELVOS_COLUMN(std::string, CrateEffect, "crateEffect");
};

// A model that units wear on certain planets.
class PlanetAttachmentVO final : public BundledAssetVO {
public:
    using BundledAssetVO::BundledAssetVO;

    KELVOS_COLUMN(std::string, AttachmentId, "attachmentId");
    KELVOS_COLUMN(StringList, Planets, "planets");
    KELVOS_COLUMN(std::string, Locator, "locator");
};

// The model of a heap of currency. Its uid is the currency in lower case, perhaps with a size.
class CurrencyIconVO final : public BundledAssetVO, public virtual IGeometryVO {
public:
    using BundledAssetVO::BundledAssetVO;

    KELVOS_ICON_COLUMNS;
    KELVOS_COLUMN(float, IconRotationSpeed, "iconRotationSpeed");
};

// The hologram above a building that holds a hero or a starship.
class MobilizationHologramVO final : public StaticRecord, public virtual IAssetVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "assetBundle");
};

// When an asset is loaded.
class AssetTypeVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    static constexpr const char* UID_PREFIX = "asset_";

    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(AssetCategory, Category, "assetCategory");

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
