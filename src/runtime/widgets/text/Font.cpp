/*
 * Reads a font file through FreeType and answers for its measures and glyph images. Advances and
 * kerning are taken in unscaled font units and turned into ems, while rasterizing sets a pixel
 * size on the shared face first. Every query checks for a missing handle, so a font made from bad
 * bytes still works as a blank one. Advances are remembered per character; glyph images are not
 * kept here.
 */
#include "runtime/widgets/text/Font.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"

namespace kelvos::widgets {

namespace {

constexpr float FIXED_ADVANCE = 0.5f;
// FreeType counts pixels in 64ths.
constexpr float SUBPIXELS = 64.0f;

}  // namespace

// Each face has a library of its own, so that no order of destruction matters.
struct Font::Face {
    // FreeType reads a memory face straight from the given bytes without copying them, so they are
    // moved into the member first and must stay unchanged as long as the face. Any failure, or a
    // font with bitmaps only, leaves the handle null, which is what IsValid tests.
    explicit Face(std::string fileBytes) : bytes(std::move(fileBytes)) {
        const auto* data = reinterpret_cast<const FT_Byte*>(bytes.data());
        if (bytes.empty() || FT_Init_FreeType(&library) != 0 ||
            FT_New_Memory_Face(library, data, static_cast<FT_Long>(bytes.size()), 0, &handle) != 0 ||
            !FT_IS_SCALABLE(handle)) {
            handle = nullptr;
        }
    }

    Face(const Face&) = delete;

    ~Face() {
        if (library) {
            // This also frees the faces opened from the library, so the handle needs no call of
            // its own.
            FT_Done_FreeType(library);
        }
    }

    // With 2048 units to the em, 1024 units are 0.5 em. Needs a valid handle.
    float ToEms(FT_Long fontUnits) const {
        return static_cast<float>(fontUnits) / static_cast<float>(handle->units_per_EM);
    }

    std::string bytes;
    FT_Library library = nullptr;
    FT_Face handle = nullptr;
};

Font::Font(std::string fileBytes) : face(std::make_unique<Face>(std::move(fileBytes))) {}

Font::~Font() = default;

engine::EngineObject* Font::Load(const engine::PropertyBag& properties, engine::LoadContext&) {
    return New<Font>(properties.GetText("data"));
}

Font* Font::FromFile(const std::string& path) {
    // An unreadable file becomes empty bytes, which give an invalid font, so both failures end in
    // null.
    Font* font = New<Font>(Files::Read(path).value_or(""));
    return font->IsValid() ? font : nullptr;
}

// The shared asset is looked up on every call, so it takes over from the blank font as soon as it
// can be found. The blank one is made once and held by the static reference.
Font* Font::Default() {
    if (Font* shared = Cast<Font>(engine::AssetBundle::FindShared(DEFAULT_ASSET))) {
        return shared;
    }
    static Ref<Font> blank;
    if (!blank) {
        blank = New<Font>();
    }
    return blank;
}

bool Font::IsValid() const {
    return face->handle != nullptr;
}

float Font::Advance(char32_t character) const {
    if (!IsValid()) {
        return FIXED_ADVANCE;
    }
    // One lookup both finds and reserves the entry. If FreeType fails, the advance stays 0 and is
    // remembered as such.
    const auto [entry, isNew] = advances.try_emplace(character);
    if (isNew) {
        FT_Fixed advance = 0;
        FT_Get_Advance(face->handle, FT_Get_Char_Index(face->handle, character), FT_LOAD_NO_SCALE, &advance);
        entry->second = face->ToEms(advance);
    }
    return entry->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!IsValid() || !FT_HAS_KERNING(face->handle)) {
        return 0.0f;
    }
    FT_Vector kerning{};
    FT_Get_Kerning(face->handle, FT_Get_Char_Index(face->handle, left), FT_Get_Char_Index(face->handle, right),
                   FT_KERNING_UNSCALED, &kerning);
    return face->ToEms(kerning.x);
}

Font::Bitmap Font::Rasterize(char32_t character, float pixelsPerEm, float spread, float shift) const {
    FT_Face handle = face->handle;
    // With a resolution of 0 FreeType assumes 72 dpi, where a point is a pixel, so 12 pixels are
    // passed as 768. The size stays set on the face, so it is set anew for each glyph.
    if (!handle || FT_Set_Char_Size(handle, 0, RoundToInt(pixelsPerEm * SUBPIXELS), 0, 0) != 0 ||
        FT_Load_Char(handle, character, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    FT_GlyphSlot slot = handle->glyph;
    if (spread > 0.0f) {
        // Emboldening grows an outline up and to the right only.
        const FT_Pos growth = RoundToInt(spread * SUBPIXELS);
        // The outline grows by the full strength in each direction, so twice the growth, moved
        // back by one, leaves the same on every side: a spread of 2 emboldens by 4 pixels and
        // moves back by 2.
        FT_Outline_Embolden(&slot->outline, 2 * growth);
        FT_Outline_Translate(&slot->outline, -growth, -growth);
    }
    FT_Outline_Translate(&slot->outline, RoundToInt(shift * SUBPIXELS), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return {};
    }

    Bitmap bitmap{.width = static_cast<int32_t>(slot->bitmap.width),
                  .height = static_cast<int32_t>(slot->bitmap.rows),
                  .left = slot->bitmap_left,
                  .top = slot->bitmap_top};
    for (int32_t y = 0; y < bitmap.height; ++y) {
        // The pitch is the distance between rows in bytes and may exceed the width, so rows are
        // copied one by one to leave out the padding.
        const uint8_t* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), row, row + bitmap.width);
    }
    return bitmap;
}

}  // namespace kelvos::widgets
