#pragma once
/// The fonts every screen writes with: Noto Sans CJK SC in regular and bold for Chinese and Latin, and the Material
/// icon font for icons. They are found through Fontconfig once at start; a missing one is a clear error that names the
/// package to install. Any code point finds a glyph: the CJK face first, then the icon face, then a visible box.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace vesk::text {

/// One face in a font file; a collection (.ttc) holds several, and `faceIndex` picks one.
struct FontFile {
    std::filesystem::path path;
    int faceIndex = 0;
};

/// What the program needs of one font, and how a learner gets it when it is missing.
struct FontRequirement {
    std::string family;               ///< as Fontconfig and the font itself name it
    std::string style;                ///< "Regular", "Bold"
    std::string package;              ///< the Debian package that installs it
    std::filesystem::path usualPath;  ///< where that package puts it, tried when Fontconfig knows nothing
};

FontRequirement cjkRegularFont();
FontRequirement cjkBoldFont();
FontRequirement iconFont();

/// Finds a font face, or says in one line what to install.
struct FontSearch {
    std::optional<FontFile> file;
    std::string error;
};
FontSearch findFont(const FontRequirement& requirement);

struct FontSet {
    FontFile regular;
    FontFile bold;
    FontFile icons;
};
/// All three fonts; `error` names every missing package, and the app prints it and exits with a non-zero status.
struct FontSetSearch {
    std::optional<FontSet> fonts;
    std::string error;
};
FontSetSearch findFonts();

/// The faces of a `FontLibrary`, in the order a code point looks for its glyph.
enum class FontFace : std::uint8_t { Regular, Bold, Icons };

/// A glyph found for a code point: which face draws it, and its index there.
struct GlyphSource {
    FontFace face = FontFace::Regular;
    std::uint32_t glyphIndex = 0;
    bool replaced = false;  ///< no face had the code point; this is the visible box in its place
};

/// Vertical metrics of a face at 1 px size; multiply by the pixel size.
struct FaceMetrics {
    float ascender = 0;   ///< above the baseline
    float descender = 0;  ///< below the baseline, positive
};

/// The open faces, shared by every atlas and layout; main thread only.
class FontLibrary {
public:
    /// Opens the faces; throws `std::runtime_error` naming the file that FreeType could not read.
    explicit FontLibrary(const FontSet& fonts);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The face and glyph for a code point, through the fallback chain: the CJK face (bold when asked), the icon
    /// face, then a replacement box.
    GlyphSource resolve(char32_t codePoint, bool bold) const;
    FaceMetrics metrics(FontFace face) const;
    /// Family and style, as "Noto Sans CJK SC Bold".
    std::string faceName(FontFace face) const;
    /// Horizontal kerning between two glyphs of one face, in px at the given size; 0 when the face has none.
    float kerning(FontFace face, std::uint32_t left, std::uint32_t right, int pixelSize) const;

    FT_FaceRec_* face(FontFace face) const { return faces_[static_cast<int>(face)]; }

private:
    void release();

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* faces_[3] = {};
    std::uint32_t replacementGlyph_[2] = {};
};

/// The code point of a Material icon by its name ("home", "directions_car"), for the icons the screens use.
std::optional<char32_t> iconCodePoint(std::string_view name);

}  // namespace vesk::text
