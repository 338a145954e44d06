/*
 * Finds the three fonts on disk, opens them with FreeType and answers glyph questions about the
 * open faces. findFonts runs findFont for one requirement after another, and the FontSet it
 * returns is what the FontLibrary constructor takes. The order regular, bold, icons is shared by
 * the requirement array, the constructor's file array, faces_ and the FontFace values, so a change
 * to one has to be made in all. The faces carry state: kerning sets a face's current pixel size,
 * so other code that renders from a face must set its own size first.
 */
#include "engine/ui/text/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace vesk::text {

namespace {

constexpr char32_t kReplacementBox = U'\u25A1';  // WHITE SQUARE, drawn where no face has the character
constexpr float kFixedPointScale = 64.0f;        // FreeType's 26.6 fixed point

// The extension is lowered first, so "A.TTF" passes like "a.ttf". The lambda takes unsigned char
// because std::tolower is undefined for negative char values.
bool isPlainFontFile(const std::filesystem::path& path) {
    auto extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc";
}

/// The face of a file whose family and style are the ones asked for, by opening each face of it.
std::optional<int> faceIndexIn(const std::filesystem::path& path, const FontRequirement& requirement) {
    // A FreeType instance that lives only for this call, so the search can run before a
    // FontLibrary exists.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    std::optional<int> found;
    FT_Face probe = nullptr;
    // Index -1 opens no particular face; it is FreeType's way to learn num_faces. A collection of
    // ten is then probed at 0 to 9.
    if (FT_New_Face(library, path.c_str(), -1, &probe) == 0) {
        const auto count = static_cast<int>(probe->num_faces);
        FT_Done_Face(probe);
        for (int index = 0; index < count && !found; ++index) {
            FT_Face face = nullptr;
            // A face that will not open is skipped and the remaining ones are still tried.
            if (FT_New_Face(library, path.c_str(), index, &face) != 0) continue;
            // FreeType may leave either name null, so both are checked before the comparison,
            // which is exact and case-sensitive.
            if (face->family_name && requirement.family == face->family_name && face->style_name &&
                requirement.style == face->style_name) {
                found = index;
            }
            FT_Done_Face(face);
        }
    }
    FT_Done_FreeType(library);
    return found;
}

// Lists the installed fonts that have this family and style. FcFontList filters and does not
// substitute, so a font that is not installed gives an empty list, where FcFontMatch would offer
// the nearest relative.
std::optional<FontFile> askFontconfig(const FontRequirement& requirement) {
    // This configuration is loaded for this call alone and never made the current one, so it is
    // destroyed at the end with the rest.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(requirement.family.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(requirement.style.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* list = FcFontList(config, pattern, objects);
    std::optional<FontFile> best;
    for (int i = 0; list && i < list->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(list->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        // The result is not checked because index keeps its 0, the first face, when the property
        // is absent.
        FcPatternGetInteger(list->fonts[i], FC_INDEX, 0, &index);
        // The string belongs to the pattern in the list, so it is copied into a path before the
        // list is destroyed.
        std::filesystem::path path(reinterpret_cast<const char*>(file));
        std::error_code ec;
        // Web-font copies (.woff) sit beside the plain files; FreeType reads those only with extra decoders.
        if (!isPlainFontFile(path) || !std::filesystem::is_regular_file(path, ec)) continue;
        // The first usable file wins; later copies of the same font are not looked at.
        best = FontFile{std::move(path), index};
        break;
    }
    if (list) FcFontSetDestroy(list);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return best;
}

}  // namespace

FontRequirement cjkRegularFont() {
    return {"Noto Sans CJK SC", "Regular", "fonts-noto-cjk", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
}

FontRequirement cjkBoldFont() {
    return {"Noto Sans CJK SC", "Bold", "fonts-noto-cjk", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"};
}

FontRequirement iconFont() {
    return {"Material Icons", "Regular", "fonts-material-design-icons-iconfont",
            "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"};
}

// Fontconfig is asked first and the package's usual path second. Exactly one of the two result
// fields is filled: a file with an empty error, or no file and the message.
FontSearch findFont(const FontRequirement& requirement) {
    if (auto file = askFontconfig(requirement)) return {std::move(file), {}};
    std::error_code ec;
    if (!requirement.usualPath.empty() && std::filesystem::is_regular_file(requirement.usualPath, ec)) {
        // That the file exists is not enough: it must also contain the wanted face, since the
        // index inside a collection is known only by looking.
        if (auto index = faceIndexIn(requirement.usualPath, requirement)) {
            return {FontFile{requirement.usualPath, *index}, {}};
        }
    }
    return {std::nullopt, fmt::format("The font {} {} is not installed; install the package {} (apt-get install {}).",
                                      requirement.family, requirement.style, requirement.package, requirement.package)};
}

FontSetSearch findFonts() {
    const std::array requirements{cjkRegularFont(), cjkBoldFont(), iconFont()};
    std::array<FontSearch, 3> found;
    std::vector<std::string> missingPackages;
    std::vector<std::string> missingFonts;
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        found[i] = findFont(requirements[i]);
        // The loop goes on after a miss, so that one message can name everything to install.
        if (found[i].file) continue;
        missingFonts.push_back(requirements[i].family + " " + requirements[i].style);
        // The two CJK fonts share a package. With both missing, the message lists two fonts but
        // the package once.
        if (std::find(missingPackages.begin(), missingPackages.end(), requirements[i].package) ==
            missingPackages.end()) {
            missingPackages.push_back(requirements[i].package);
        }
    }
    if (!missingFonts.empty()) {
        return {std::nullopt, fmt::format("Fonts missing: {}. Install them with: apt-get install {}",
                                          fmt::join(missingFonts, ", "), fmt::join(missingPackages, " "))};
    }
    // An empty missingFonts means that each search above returned a file, which is what these
    // dereferences rely on.
    return {FontSet{*found[0].file, *found[1].file, *found[2].file}, {}};
}

FontLibrary::FontLibrary(const FontSet& fonts) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType could not start");
    const std::array<const FontFile*, 3> files{&fonts.regular, &fonts.bold, &fonts.icons};
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (FT_New_Face(library_, files[i]->path.c_str(), files[i]->faceIndex, &faces_[i]) != 0) {
            faces_[i] = nullptr;
            // A constructor that throws does not get its destructor run, so the faces opened so
            // far and the library are freed here. The slots not reached yet are still null and are
            // skipped.
            release();
            throw std::runtime_error(
                fmt::format("Cannot read the font {} (face {})", files[i]->path.string(), files[i]->faceIndex));
        }
    }
    // Only the regular and bold faces, at 0 and 1, get a replacement glyph, because resolve falls
    // back to the text face and never to the icon face.
    for (int i = 0; i < 2; ++i) replacementGlyph_[i] = FT_Get_Char_Index(faces_[i], kReplacementBox);
}

FontLibrary::~FontLibrary() {
    release();
}

// Faces go before the library, since FT_Done_FreeType also destroys the faces still open in it and
// their pointers would dangle. Handles are nulled, so a second call does nothing.
void FontLibrary::release() {
    for (auto*& face : faces_) {
        if (face) FT_Done_Face(face);
        face = nullptr;
    }
    if (library_) FT_Done_FreeType(library_);
    library_ = nullptr;
}

GlyphSource FontLibrary::resolve(char32_t codePoint, bool bold) const {
    const auto text = bold ? FontFace::Bold : FontFace::Regular;
    // FT_Get_Char_Index returns 0 for a character the face lacks, so a zero index means moving on
    // to the next face.
    if (auto index = FT_Get_Char_Index(face(text), codePoint)) return {text, index, false};
    if (auto index = FT_Get_Char_Index(face(FontFace::Icons), codePoint)) return {FontFace::Icons, index, false};
    // Glyph 0 is the face's own missing-glyph box, the last resort when it lacks the white square.
    return {text, replacementGlyph_[static_cast<int>(text)], true};
}

// Works in font design units, so it does not depend on the size last set. With 1000 units per em,
// an ascender of 880 gives 0.88 and a descender of -120 gives 0.12.
FaceMetrics FontLibrary::metrics(FontFace which) const {
    const FT_Face f = face(which);
    const auto units = static_cast<float>(f->units_per_EM);
    return {static_cast<float>(f->ascender) / units, static_cast<float>(-f->descender) / units};
}

std::string FontLibrary::faceName(FontFace which) const {
    const FT_Face f = face(which);
    return fmt::format("{} {}", f->family_name ? f->family_name : "", f->style_name ? f->style_name : "");
}

float FontLibrary::kerning(FontFace which, std::uint32_t left, std::uint32_t right, int pixelSize) const {
    const FT_Face f = face(which);
    // Kerning is scaled to the face's current size, so the size is set before asking. A face
    // without kerning or a size that FreeType refuses counts as no kerning.
    if (!FT_HAS_KERNING(f) || FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(f, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    // A delta of -64 is one pixel closer together.
    return static_cast<float>(delta.x) / kFixedPointScale;
}

std::optional<char32_t> iconCodePoint(std::string_view name) {
    // Code points of the Material icon font, for the icons the screens show.
    static constexpr std::pair<std::string_view, char32_t> kIcons[] = {
        {"account_circle", 0xE853},
        {"add", 0xE145},
        {"arrow_back", 0xE5C4},
        {"arrow_forward", 0xE5C8},
        {"camera_alt", 0xE3B0},
        {"check", 0xE5CA},
        {"chevron_left", 0xE5CB},
        {"chevron_right", 0xE5CC},
        {"close", 0xE5CD},
        {"delete", 0xE872},
        {"directions_car", 0xE531},
        {"done", 0xE876},
        {"edit", 0xE3C9},
        {"error", 0xE000},
        {"exit_to_app", 0xE879},
        {"expand_less", 0xE5CE},
        {"expand_more", 0xE5CF},
        {"flag", 0xE153},
        {"fullscreen", 0xE5D0},
        {"headset", 0xE310},
        {"help", 0xE887},
        {"highlight", 0xE25F},
        {"home", 0xE88A},
        {"info", 0xE88E},
        {"lightbulb", 0xE0F0},
        {"local_parking", 0xE54F},
        {"location_on", 0xE0C8},
        {"lock", 0xE897},
        {"login", 0xEA77},
        {"logout", 0xE9BA},
        {"map", 0xE55B},
        {"menu", 0xE5D2},
        {"notifications", 0xE7F4},
        {"pause", 0xE034},
        {"person", 0xE7FD},
        {"photo_camera", 0xE412},
        {"play_arrow", 0xE037},
        {"refresh", 0xE5D5},
        {"remove", 0xE15B},
        {"replay", 0xE042},
        {"school", 0xE80C},
        {"search", 0xE8B6},
        {"settings", 0xE8B8},
        {"share", 0xE80D},
        {"speed", 0xE9E4},
        {"star", 0xE838},
        {"thumb_up", 0xE8DC},
        {"timer", 0xE425},
        {"traffic", 0xE565},
        {"videocam", 0xE04B},
        {"visibility", 0xE8F4},
        {"volume_off", 0xE04F},
        {"volume_up", 0xE050},
        {"warning", 0xE002},
        {"wb_incandescent", 0xE42E},
    };
    // A plain scan with an exact match, so the order of the table does not matter. An unknown name
    // gives nullopt.
    for (const auto& [iconName, codePoint] : kIcons) {
        if (iconName == name) return codePoint;
    }
    return std::nullopt;
}

}  // namespace vesk::text
