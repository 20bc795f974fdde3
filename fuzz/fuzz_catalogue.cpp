// The style catalogue reader on arbitrary bytes (decoded from the code page as the file is).
// A catalogue that reads must form the tree the wizard relies on; one that fails must hold no
// node and name one of its failures.
#include "model/StyleCatalogue.h"
#include "util/CodePage.h"
#include "util/Strings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Any broken rule aborts the process, which the fuzzer reports as a crash for that input; unlike
// assert, this check stays in every build.
void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvena;
    // The bytes are decoded the same way the catalogue file is, so the parser gets the text it
    // would get from disk.
    const std::string text = DecodeAnsi({reinterpret_cast<const char*>(data), size});
    const StyleCatalogue cat = StyleCatalogue::Parse(text, "C:\\Programma\\ModelStyle.ini");

    if (!cat.Ok()) {
        // These are the only error numbers a failed read may carry; any other number aborts.
        static const std::set<int> failures = {ErrInvalidCall,          ErrOverflow,
                                               ErrInputPastEnd,         ErrBadConfiguration,
                                               ErrTreeIndexOutOfBounds, ErrTreeElementNotFound,
                                               ErrTreeKeyNotUnique};
        Check(failures.count(cat.Error().Number) == 1);
        // A failed read must keep no partial tree and no models.
        Check(cat.Nodes().empty() && cat.Models().empty());
        Check(cat.Message().starts_with("Errore durante la lettura del file C:\\Programma\\"));
        return 0;
    }

    const auto& nodes = cat.Nodes();
    Check(!nodes.empty() && cat.Message().empty());
    std::set<std::string> keys;
    std::size_t leaves = 0;
    // The index is an int so that it compares directly with Parent, which is negative for a root.
    for (int i = 0; i < int(nodes.size()); ++i) {
        const StyleNode& node = nodes[std::size_t(i)];
        // Keys must be unique across the whole catalogue, not only among siblings.
        Check(keys.insert(node.Key).second);
        Check(node.Key == Trim(node.Key) && !node.Key.empty());
        Check(node.Image == StyleImageFolder || node.Image == StyleImageModel);
        Check(std::is_sorted(node.Children.begin(), node.Children.end()));
        // Each child comes later in the list than its parent and points back to it, so a parent is
        // always met before its children.
        for (const int child : node.Children)
            Check(child > i && child < int(nodes.size()) && nodes[std::size_t(child)].Parent == i);
        if (node.Children.empty()) ++leaves;
        // A root has a one-character key, is a folder, and its full path is just its own text.
        if (node.Parent < 0) {
            Check(CharCount(node.Key) == 1 && node.Image == StyleImageFolder);
            Check(cat.FullPath(i) == node.Text);
            continue;
        }
        Check(node.Parent < i);
        const StyleNode& parent = nodes[std::size_t(node.Parent)];
        // A child's key is its parent's key plus one character: under parent "A" a child may be
        // "AB", but not "B" or "ABC".
        Check(CharCount(node.Key) == CharCount(parent.Key) + 1 && node.Key.starts_with(parent.Key));
        Check(std::count(parent.Children.begin(), parent.Children.end(), i) == 1);
        // For example, a root "Foto" with a child "Mare" gives the full path "Foto\Mare".
        Check(cat.FullPath(i) == cat.FullPath(node.Parent) + "\\" + node.Text);
    }

    // The tree order visits every node once, each after its parent.
    const std::vector<int> order = cat.TreeOrder();
    // Together with the seen flags in the loop, equal sizes make the order a permutation of all
    // the nodes.
    Check(order.size() == nodes.size());
    std::vector<bool> seen(nodes.size(), false);
    for (const int i : order) {
        Check(i >= 0 && i < int(nodes.size()) && !seen[std::size_t(i)]);
        const int parent = nodes[std::size_t(i)].Parent;
        Check(parent < 0 || seen[std::size_t(parent)]);
        seen[std::size_t(i)] = true;
    }
    const std::vector<int> models = cat.Models();
    // The models are counted against the leaves found above, and none of them may be a folder.
    Check(models.size() == leaves);
    for (const int m : models)
        Check(!nodes[std::size_t(m)].IsFolder());
    return 0;
}
