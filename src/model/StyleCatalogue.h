// The style catalogue "ModelStyle.ini" of the program folder: the categories and models that
// the style panel offers as a tree and whose paths become a site's StylePath.
//
// The file is read as free-format items, not strictly as lines: blanks before an item are
// skipped, an item that begins with a double quote runs to the next double quote, any other
// item to the next comma or the end of the line. The first item is "[ModelStyle]"; every
// further one is a record "key;text;kind". A one-character key is a top-level folder; a longer
// key hangs below the key without its last character, as a folder (kind 1) or a model (kind
// 2); anything else is skipped.
#pragma once

#include "util/FileError.h"

#include <string>
#include <string_view>
#include <vector>

namespace talvena {

// Tree pictures of a node as the catalogue gives them.
enum StyleImage : int {
    StyleImageFolder = 1,
    StyleImageOpenFolder = 2, // only while the tree shows a folder expanded
    StyleImageModel = 3,
};

struct StyleNode {
    std::string Key;  // blanks at both ends removed
    std::string Text; // the caption and the folder name on disk, as read
    int Image = StyleImageFolder;
    int Parent = -1;           // index in Nodes(); -1 for a top-level folder
    std::vector<int> Children; // indexes in Nodes(), in file order
    // A node with children is a folder wherever it is used, one without a model, whatever
    // its record said: an empty folder record is offered as a model.
    bool IsFolder() const { return !Children.empty(); }
};

class StyleCatalogue {
public:
    // Reads AppPath()\ModelStyle.ini.
    static StyleCatalogue Load();
    // Reads the catalogue file at a model path.
    static StyleCatalogue LoadFile(std::string_view sPath);
    // Reads catalogue text already decoded to UTF-8; sPath only names the file in the message.
    static StyleCatalogue Parse(std::string_view text, std::string_view sPath);

    // True when the whole file was read and gave at least one node. A failed catalogue holds
    // no nodes: nothing of a damaged file is offered.
    bool Ok() const { return !m_error; }
    const FileError& Error() const { return m_error; }
    const std::string& Path() const { return m_path; }
    // The message that ends the program when the catalogue fails; empty when it did not.
    std::string Message() const;

    // Every node in file order; parents come before their children.
    const std::vector<StyleNode>& Nodes() const { return m_nodes; }
    // The texts of the node's ancestors and its own, from the top down, joined by backslashes:
    // the folder of a model below "Modelli" and the value of StylePath.
    std::string FullPath(int index) const;
    // Every node as the tree shows it fully expanded: each node followed by its children.
    std::vector<int> TreeOrder() const;
    // The nodes without children, in tree order.
    std::vector<int> Models() const;

private:
    StyleCatalogue() = default;
    void Fail(int number);

    std::string m_path;
    std::vector<StyleNode> m_nodes;
    FileError m_error;
};

} // namespace talvena
