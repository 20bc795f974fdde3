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
    for (long i = 0; i <= n; ++i) {
        box.SetSelStart(i);
        box.SetSelLength(1);
        if (box.SelLength() == 0 && !box.SelText().empty()) std::abort();
        // At a single position every format has a value.
        if (!box.SelBold() || !box.SelItalic() || !box.SelFontSize() || !box.SelColor() ||
            !box.SelAlignment())
            std::abort();
    }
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
