/*
 * Reads XML layouts into trees of nodes and builds elements from them as often as asked. UiLoader
 * fetches text through its reader and keeps each parsed sheet and layout by path; parsing a layout
 * calls back into the loader for the sheets and templates it names. Types and attributes are tried
 * out against the factory while parsing, so mistakes are reported with a path and line before
 * anything is built. Building walks the stored nodes, makes fresh elements and hands them to their
 * parent.
 */
#include "engine/ui/layout_document.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/ui/document.h"
#include "engine/ui/panel.h"

namespace vesk::ui {

/// An element as parsed: its type, attributes and children, checked against the factory when the file is read.
struct LayoutDocument::Node {
    std::string type;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::shared_ptr<Node>> children;
    int line = 0;
};

namespace {

// Lines count from 1, and an offset past the end of the text gives the last line.
int lineAt(std::string_view text, std::ptrdiff_t offset) {
    int line = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i)
        line += text[static_cast<std::size_t>(i)] == '\n';
    return line;
}

}  // namespace

ElementFactory::ElementFactory() {
    add<Element>("Element");
    // An Instance is a plain element under another type name; the content of its template becomes
    // its children.
    add("Instance", [] { return std::make_unique<Element>("Instance"); });
}

// One factory shared by the whole program, made on the first call.
ElementFactory& ElementFactory::main() {
    static ElementFactory factory;
    return factory;
}

// A name that is already registered gets the new maker.
void ElementFactory::add(std::string typeName, Maker make) {
    makers_[std::move(typeName)] = std::move(make);
}

std::unique_ptr<Element> ElementFactory::make(std::string_view typeName) const {
    auto it = makers_.find(typeName);
    return it == makers_.end() ? nullptr : it->second();
}

// The reader keeps its own copy of the root. Files are opened as binary so that their bytes arrive
// unchanged, and one that cannot be opened gives no value.
FileReader folderReader(std::string root) {
    return [root = std::move(root)](std::string_view path) -> std::optional<std::string> {
        std::ifstream in(root + "/" + std::string(path), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
}

// Resolves a path against the folder of the file that names it: "../styles/a.css" in
// "ui/pages/home.xml" gives "ui/styles/a.css". An empty path, a leading slash, a backslash or a
// step above the top folder gives no value.
std::optional<std::string> resolveAssetPath(std::string_view from, std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string> parts;
    auto push = [&](std::string_view path, bool dropLast) {
        std::size_t start = 0;
        std::vector<std::string_view> pieces;
        // Running up to and including the size yields an empty last piece after a trailing slash,
        // so dropping the last piece of "a/b/" keeps both folders.
        while (start <= path.size()) {
            auto slash = path.find('/', start);
            if (slash == std::string_view::npos) slash = path.size();
            pieces.push_back(path.substr(start, slash - start));
            start = slash + 1;
        }
        if (dropLast && !pieces.empty()) pieces.pop_back();
        for (auto piece : pieces) {
            if (piece.empty() || piece == ".") continue;
            if (piece == "..") {
                // Nothing is left to step out of, so the path would leave the top folder: "../x"
                // named in "home.xml" fails here.
                if (parts.empty()) return false;
                parts.pop_back();
            } else {
                parts.emplace_back(piece);
            }
        }
        return true;
    };
    // The order matters: the folder of `from` has to be on the stack before the relative path can
    // step out of it.
    if (!push(from, true) || !push(relative, false) || parts.empty()) return std::nullopt;
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

UiLoader::UiLoader(FileReader read, const ElementFactory& factory) : read_(std::move(read)), factory_(factory) {}

std::string UiLoader::read(std::string_view path) {
    auto text = read_ ? read_(path) : std::nullopt;
    if (!text) throw LayoutError(fmt::format("{}: file not found", path));
    return std::move(*text);
}

std::shared_ptr<const StyleSheet> UiLoader::styleSheet(std::string_view path) {
    // Sharing one object per path also lets a layout recognise a sheet it already has by comparing
    // pointers.
    if (auto it = sheets_.find(path); it != sheets_.end()) return it->second;
    auto sheet = StyleSheet::parse(read(path), std::string(path));
    sheets_.emplace(std::string(path), sheet);
    return sheet;
}

std::shared_ptr<const LayoutDocument> UiLoader::layout(std::string_view path) {
    if (auto it = layouts_.find(path); it != layouts_.end()) return it->second;
    // `loading_` holds the layouts being parsed, outermost first. If a.xml takes a template from
    // b.xml and b.xml one from a.xml, the second request for a.xml finds it here and stops what
    // would be endless recursion.
    if (std::ranges::find(loading_, path) != loading_.end())
        throw LayoutError(fmt::format("{}: includes itself through its templates", path));
    loading_.emplace_back(path);
    std::shared_ptr<const LayoutDocument> doc;
    try {
        doc = LayoutDocument::parse(read(path), std::string(path), *this);
    } catch (...) {
        // Without this a later try at the same path would be reported as including itself.
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    // Stored after parsing succeeds, so a failed layout is read again next time.
    layouts_.emplace(std::string(path), doc);
    return doc;
}

// Builds the document completely before the panel gets it, so an error on the way leaves the panel
// as it was. The panel then owns the document.
Document& UiLoader::open(Panel& panel, std::string_view path, std::string name, int sortingOrder) {
    auto layoutDoc = layout(path);
    auto doc = std::make_unique<Document>(std::move(name), sortingOrder);
    for (const auto& sheet : layoutDoc->styleSheets()) doc->addStyleSheet(sheet);
    layoutDoc->instantiateInto(doc->root());
    return panel.addDocument(std::move(doc));
}

LayoutDocument::~LayoutDocument() = default;

std::shared_ptr<LayoutDocument> LayoutDocument::parse(std::string_view xml, std::string path, UiLoader& loader) {
    auto doc = std::make_shared<LayoutDocument>();
    doc->path_ = path;
    // Kept as a pointer and used again on each build, so the factory must outlive the document.
    doc->factory_ = &loader.factory();
    pugi::xml_document tree;
    auto result = tree.load_buffer(xml.data(), xml.size());
    if (!result) throw LayoutError(fmt::format("{}:{}: {}", path, lineAt(xml, result.offset), result.description()));
    auto top = tree.document_element();
    if (std::string_view(top.name()) != "Layout")
        throw LayoutError(fmt::format("{}:{}: the top element must be <Layout>, not <{}>", path,
                                      lineAt(xml, top.offset_debug()), top.name()));
    auto line = [&](const pugi::xml_node& n) { return lineAt(xml, n.offset_debug()); };
    auto relative = [&](const pugi::xml_node& n) {
        auto src = n.attribute("src");
        if (!src) throw LayoutError(fmt::format("{}:{}: <{}> needs a src", path, line(n), n.name()));
        auto full = resolveAssetPath(path, src.value());
        if (!full)
            throw LayoutError(fmt::format("{}:{}: src \"{}\" leaves the asset folder", path, line(n), src.value()));
        return *full;
    };
    std::function<std::shared_ptr<Node>(const pugi::xml_node&)> readNode = [&](const pugi::xml_node& n) {
        auto node = std::make_shared<Node>();
        node->type = n.name();
        node->line = line(n);
        // A trial element, dropped once the attributes have been set on it; its use is to find
        // unknown types, names and values now, while the line is known.
        auto probe = loader.factory().make(node->type);
        if (!probe) throw LayoutError(fmt::format("{}:{}: unknown element type <{}>", path, node->line, node->type));
        for (auto a : n.attributes()) {
            std::string_view name = a.name();
            if (node->type == "Instance" && name == "template") {
                // Names are checked as the file is read from top to bottom, so a template must
                // stand above the instances that use it.
                if (!doc->templates_.contains(a.value()))
                    throw LayoutError(fmt::format("{}:{}: no template named \"{}\"", path, node->line, a.value()));
            } else {
                try {
                    if (!probe->setAttribute(name, a.value()))
                        throw LayoutError(
                            fmt::format("{}:{}: <{}> has no attribute \"{}\"", path, node->line, node->type, name));
                } catch (const StyleError& e) {
                    // A bad style value is reported with the path and line, which the style error
                    // does not get from here.
                    throw LayoutError(fmt::format("{}:{}: attribute \"{}\" of <{}>: {}", path, node->line, name,
                                                  node->type, e.what()));
                }
            }
            // Kept as text, to be set again on each element built from this node.
            node->attributes.emplace_back(a.name(), a.value());
        }
        if (node->type == "Instance" && !n.attribute("template"))
            throw LayoutError(fmt::format("{}:{}: <Instance> needs a template", path, node->line));
        for (auto child : n.children()) {
            // Text and comments between the elements are skipped.
            if (child.type() != pugi::node_element) continue;
            node->children.push_back(readNode(child));
        }
        return node;
    };
    for (auto n : top.children()) {
        if (n.type() != pugi::node_element) continue;
        std::string_view kind = n.name();
        if (kind == "Style") {
            doc->sheets_.push_back(loader.styleSheet(relative(n)));
        } else if (kind == "Template") {
            std::string name = n.attribute("name").value();
            if (name.empty()) throw LayoutError(fmt::format("{}:{}: <Template> needs a name", path, line(n)));
            Template t;
            if (n.attribute("src")) {
                // The list copied below already includes the sheets of the external layout's own
                // templates, so one level is enough. Its template names are not taken over and
                // stay private to it.
                t.external = loader.layout(relative(n));
                // A template's sheets style the documents that use it.
                for (const auto& sheet : t.external->styleSheets())
                    if (std::ranges::find(doc->sheets_, sheet) == doc->sheets_.end()) doc->sheets_.push_back(sheet);
            } else {
                for (auto child : n.children())
                    if (child.type() == pugi::node_element) t.nodes.push_back(readNode(child));
            }
            doc->templates_[name] = std::move(t);
        } else {
            doc->roots_.push_back(readNode(n));
        }
    }
    return doc;
}

// Makes the element, sets its attributes and fills it before handing it to the parent, so the
// parent receives a finished subtree.
void LayoutDocument::build(const Node& node, Element& parent) const {
    std::unique_ptr<Element> e;
    const Template* t = nullptr;
    if (node.type == "Instance") {
        for (const auto& [name, value] : node.attributes)
            if (name == "template") t = &templates_.at(value);
    }
    e = factory_->make(node.type);
    // The template name was used above to find the content and is not an attribute the element
    // knows.
    for (const auto& [name, value] : node.attributes)
        if (!(t && name == "template")) e->setAttribute(name, value);
    // Template content goes in first, so children written inside the Instance follow it.
    if (t) buildTemplate(*t, *e);
    for (const auto& child : node.children) build(*child, *e);
    parent.add(std::move(e));
}

void LayoutDocument::buildTemplate(const Template& t, Element& into) const {
    if (t.external) {
        // The external layout builds itself, because its nodes look up templates in its own table.
        t.external->instantiateInto(into);
        return;
    }
    for (const auto& n : t.nodes) build(*n, into);
}

// Can be called any number of times; each call adds new elements and leaves the stored nodes
// alone.
void LayoutDocument::instantiateInto(Element& parent) const {
    for (const auto& n : roots_) build(*n, parent);
}

// For templates asked for by name from code, where no parse has checked the name. The caller owns
// the result, an Instance element with no parent yet, wrapped round the content just as an
// Instance in a file would be.
std::unique_ptr<Element> LayoutDocument::instantiateTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    if (it == templates_.end()) throw LayoutError(fmt::format("{}: no template named \"{}\"", path_, name));
    auto e = factory_->make("Instance");
    buildTemplate(it->second, *e);
    return e;
}

}  // namespace vesk::ui
