// The operations of a rich-text control that the program relies on: the hidden converter of
// the generator and the visible editor of the wizard both offer them. Positions count
// characters, each paragraph break as the two characters CR LF. A format read returns no value
// ("Null") when the selection mixes values. A one-character selection at either position of a
// paragraph break, or at the end of the text, reads back with length 0 and empty text, and its
// format reads report the insertion point there: the character format of the last character
// of the paragraph that the break ends (for an empty paragraph, the format in force where it
// ends) and that paragraph's alignment. RichTextBox is the implementation without a window.
#pragma once

#include "util/CodePage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvena {

enum RichAlignment : int { rtfLeft = 0, rtfRight = 1, rtfCenter = 2 };

class RichTextControl {
public:
    virtual ~RichTextControl() = default;

    virtual std::string Text() const = 0; // plain text, UTF-8, breaks as CR LF
    // Characters of Text(), each break counting two; a control that knows it cheaply says so.
    virtual long TextLength() const { return static_cast<long>(CharCount(Text())); }
    virtual void SetText(std::string_view text) = 0; // replaces everything, formats cleared
    virtual std::string TextRTF() const = 0;
    virtual void SetTextRTF(std::string_view rtf) = 0;
    virtual std::string SelRTF() const = 0;
    virtual void SetSelRTF(std::string_view rtf) = 0; // replaces the selection

    virtual long SelStart() const = 0;
    virtual void SetSelStart(long start) = 0;
    virtual long SelLength() const = 0;
    virtual void SetSelLength(long length) = 0;
    virtual std::string SelText() const = 0;

    virtual std::optional<bool> SelBold() const = 0;
    virtual void SetSelBold(bool on) = 0;
    virtual std::optional<bool> SelItalic() const = 0;
    virtual void SetSelItalic(bool on) = 0;
    virtual std::optional<double> SelFontSize() const = 0;
    virtual void SetSelFontSize(double points) = 0;
    virtual std::optional<std::int32_t> SelColor() const = 0; // red in the lowest byte
    virtual void SetSelColor(std::int32_t color) = 0;
    virtual std::optional<int> SelAlignment() const = 0; // RichAlignment
    virtual void SetSelAlignment(int alignment) = 0;
};

} // namespace talvena
