// Text and path procedures shared by the whole program (the string half of modUtility).
// Paths are Windows paths (drive letter, colon, backslashes); no procedure treats '/' as a
// separator and none fails on an empty text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace talvena {

// The line end of every text file the program writes, and the paragraph break of rich text.
inline constexpr char CrLf[] = "\r\n";

// Field iField (from 1) of sText split at the one-character separator sSep; empty when the
// field does not exist, the number is below 1 or the separator is not exactly one character.
std::string GetToken(std::string_view sText, int iField, std::string_view sSep);

// Makes sure the trimmed path ends (bRemove false) or does not end (bRemove true) with one
// backslash; adds or removes at most one.
std::string FixTrailingSlash(std::string_view sPath, bool bRemove);

// The part behind the last backslash or colon.
std::string FileNameOf(std::string_view sPath);

// The folder part without its trailing backslash, or "." when the path has no backslash.
std::string FolderOf(std::string_view sPath);

// The target's folder relative to the base folder, in lower case ("..\images").
std::string RelativeFolder(std::string_view sBase, std::string_view sTarget);

// The target file's path relative to the base folder ("img\a.gif").
std::string RelativeFilePath(std::string_view sBase, std::string_view sTarget);

// Every occurrence of sToken (exact case) replaced by sValue, searching on behind each
// inserted value, so a value that holds the token does not loop.
std::string ReplaceAll(std::string_view sText, std::string_view sToken, std::string_view sValue);

// "#RRGGBB" of a colour number with red in the lowest byte.
std::string ColorToHtml(std::int32_t lColor);

// Percent-encodes text for a URL: every byte but the unreserved characters (letters, digits,
// - . _ ~) and those in alsoPlain becomes %XX.
std::string PercentEncode(std::string_view text, std::string_view alsoPlain = {});

// A text from outside (a server's answer, a certificate's field, a file's name) as it may be
// shown: control characters (C0 but tab and the line breaks, DEL, C1), the marks that turn the
// direction of text and bytes that are not UTF-8 become visible escapes ("\x1B", "\u202E"),
// so that a terminal, a label or a message box shows them and does not act on them. A name,
// which has no lines, shows its line breaks as escapes too.
std::string VisibleText(std::string_view text, bool keepLineBreaks = true);

// Leading and trailing blanks (spaces) removed, as the product's Trim does.
std::string Trim(std::string_view sText);

// Whole number with at least `digits` digits, zero-padded ("00" and "000" formats).
std::string ZeroPad(int value, int digits);

// The leading decimal number of a text, read as the product's Val() reads it: blanks skipped,
// an optional sign, digits with an optional fraction; 0 when the text does not begin with one.
double Val(std::string_view sText);

// A number rounded to the nearest 16-bit integer, halves to the even neighbour; false when it
// lies outside the 16-bit range.
bool ToInt16(double value, std::int16_t& out);

} // namespace talvena
