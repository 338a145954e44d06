#pragma once
/// Layout documents (`assets/ui/*.xml`): element trees by type name, their style sheets, and templates that other
/// trees instantiate by name. A document looks like
///
///     <Layout>
///         <Style src="lobby.css"/>
///         <Template name="Row" src="row.xml"/>
///         <Template name="Card"><Element class="card"><Element name="title"/></Element></Template>
///         <Element name="screen"><Instance template="Card" name="first"/></Element>
///     </Layout>
///
/// Paths are relative to the document's folder and may not leave the asset root.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/element.h"
#include "engine/ui/style/style_sheet.h"

namespace vesk::ui {

class Panel;
class Document;

/// A malformed layout document: names the file, the line and the element or attribute.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Makes elements by their type name; "Element" is always known. The app registers its own types.
class ElementFactory {
public:
    using Maker = std::function<std::unique_ptr<Element>()>;
    ElementFactory();
    static ElementFactory& main();

    void add(std::string typeName, Maker make);
    template <class T>
    void add(std::string typeName) {
        add(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    /// Null for an unknown type.
    std::unique_ptr<Element> make(std::string_view typeName) const;

private:
    std::map<std::string, Maker, std::less<>> makers_;
};

/// Reads a packaged file by its path under the asset root; nullopt when it is missing.
using FileReader = std::function<std::optional<std::string>(std::string_view path)>;

/// Reads files under a folder on disk.
FileReader folderReader(std::string root);

class LayoutDocument;

/// Loads layout documents and style sheets once and keeps them.
class UiLoader {
public:
    explicit UiLoader(FileReader read, const ElementFactory& factory = ElementFactory::main());

    std::shared_ptr<const LayoutDocument> layout(std::string_view path);
    std::shared_ptr<const StyleSheet> styleSheet(std::string_view path);
    const ElementFactory& factory() const { return factory_; }

    /// Loads a layout into a new document on the panel, with the layout's sheets.
    Document& open(Panel& panel, std::string_view path, std::string name, int sortingOrder = 0);

private:
    std::string read(std::string_view path);
    FileReader read_;
    const ElementFactory& factory_;
    std::map<std::string, std::shared_ptr<const LayoutDocument>, std::less<>> layouts_;
    std::map<std::string, std::shared_ptr<const StyleSheet>, std::less<>> sheets_;
    std::vector<std::string> loading_;  ///< to refuse a template that includes itself
    friend class LayoutDocument;
};

class LayoutDocument {
public:
    /// Parses layout text; `path` names it in errors and anchors relative paths. Throws `LayoutError` or
    /// `StyleError`.
    static std::shared_ptr<LayoutDocument> parse(std::string_view xml, std::string path, UiLoader& loader);
    ~LayoutDocument();

    const std::string& path() const { return path_; }
    const std::vector<std::shared_ptr<const StyleSheet>>& styleSheets() const { return sheets_; }
    /// Builds the document's top-level elements under `parent`.
    void instantiateInto(Element& parent) const;
    /// Builds a named template into a new "Instance" element; throws `LayoutError` when there is none.
    std::unique_ptr<Element> instantiateTemplate(std::string_view name) const;

private:
    struct Node;
    struct Template {
        std::shared_ptr<const LayoutDocument> external;  ///< a template from another file
        std::vector<std::shared_ptr<Node>> nodes;        ///< an inline template
    };
    void build(const Node& node, Element& parent) const;
    void buildTemplate(const Template& t, Element& into) const;

    std::string path_;
    const ElementFactory* factory_ = nullptr;
    std::vector<std::shared_ptr<const StyleSheet>> sheets_;
    std::map<std::string, Template, std::less<>> templates_;
    std::vector<std::shared_ptr<Node>> roots_;
};

/// A path relative to the folder of `from`, kept inside the asset root; nullopt when it would leave it.
std::optional<std::string> resolveAssetPath(std::string_view from, std::string_view relative);

}  // namespace vesk::ui
