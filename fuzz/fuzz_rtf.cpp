// The RTF reader on arbitrary bytes, the control's walk over every position of what it read,
// and the writer's promise: what it writes reads back as the same document.
#include "generator/GenerationError.h"
#include "generator/RichTextHtml.h"
#include "richtext/RichTextBox.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the reads report about one character selected at a position.
struct Reads {
    long length;
    std::string text;
    std::optional<bool> bold, italic;
    std::optional<double> size;
    std::optional<std::int32_t> color;
    std::optional<int> alignment;
    bool operator==(const Reads&) const = default;
};

Reads ReadsAt(talvena::RichTextBox& box, long position) {
    box.SetSelStart(position);
    box.SetSelLength(1);
    return {box.SelLength(),   box.SelText(),  box.SelBold(),     box.SelItalic(),
            box.SelFontSize(), box.SelColor(), box.SelAlignment()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvena;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const RichDocument doc = ReadRtf(input);
    if (doc.paragraphs.empty()) std::abort();
    const std::string written = WriteRtf(doc);
    if (!(ReadRtf(written) == doc)) std::abort();
    if (WriteRtf(ReadRtf(written)) != written) std::abort();

    RichTextBox box;
    box.SetDocument(doc);
    const long n = box.Length();
    std::vector<Reads> forwards;
    for (long i = 0; i <= n; ++i) {
        forwards.push_back(ReadsAt(box, i));
        if (forwards.back().length == 0 && !forwards.back().text.empty()) std::abort();
        // At a single position every format has a value.
        if (!forwards.back().bold || !forwards.back().italic || !forwards.back().size ||
            !forwards.back().color || !forwards.back().alignment)
            std::abort();
    }
    // Positions walked in order are answered from what the one before found: walked the other
    // way, another control must answer the same.
    RichTextBox other;
    other.SetDocument(doc);
    for (long i = n; i >= 0; --i)
        if (!(ReadsAt(other, i) == forwards[std::size_t(i)])) std::abort();
    // A selection's RTF, put back in its place, leaves the text as it was.
    const std::string text = box.Text();
    box.SetSelStart(n / 3);
    box.SetSelLength(n / 3 + 1);
    const std::string part = box.SelRTF();
    box.SetSelBold(true);
    box.SetSelRTF(part);
    if (box.Text() != text) std::abort();

    try {
        (void)RichTextToHtml(box, input, "#000000");
    } catch (const GenerationError&) {
    }
    return 0;
}
