// The three page writers: the index page, the menu frame and every page of the site, each
// copied line by line from the chosen style template with the generated head lines in place of
// the template's own head and the placeholders filled.
#include "generator/GenerationError.h"
#include "generator/SiteExport.h"
#include "generator/StyleFolder.h"
#include "generator/TemplateText.h"
#include "util/CodePage.h"
#include "util/FailureMessage.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/ProductNames.h"
#include "util/Strings.h"

#include <cctype>

namespace talvena {
namespace {

// Only Index adds the description, keywords and background sound after the title; Menu and Page
// differ just in the title passed in.
enum class HeadKind { Index, Menu, Page };

// Each line is tab-indented; an empty author name, description, keyword list or sound track leaves
// its line out.
void WriteHeadLines(PageOutput& out, const classSite& site, HeadKind kind, std::string_view title) {
    out.WriteLine("\t<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=iso-8859-1\">");
    out.WriteLine(std::string("\t<META NAME=\"GENERATOR\" Content=\"") + ProductName + "\">");
    if (!site.AuthorName().empty())
        out.WriteLine("\t<META NAME=\"Author\" Content=\"" + site.AuthorName() + "\">");
    out.WriteLine("\t<TITLE>" + std::string(title) + "</TITLE>");
    if (kind != HeadKind::Index) return;
    if (!site.Description().empty())
        out.WriteLine("\t<META NAME=\"description\" Content=\"" + site.Description() + "\">");
    if (!site.KeyWords().empty())
        out.WriteLine("\t<META NAME=\"keywords\"  Content=\"" + site.KeyWords() + "\">");
    // The lower-cased file name alone, which is the name Export copies the sound track under in
    // the export folder.
    if (!site.SoundTrack().empty())
        out.WriteLine("\t<BGSOUND SRC=\"" + LCase(FileNameOf(site.SoundTrack())) +
                      "\" LOOP=\"-1\">");
}

// True when text occurs in line, with case counting; an empty text is held by every line.
bool Holds(std::string_view line, std::string_view text) {
    if (text.empty()) return true;
    // A page's content line is long and full of the letters that the tokens start with, and of
    // few other characters: candidates are found by the token's first character that is not a
    // letter or a digit (the underscore of the placeholders), and only they are compared.
    std::size_t anchor = 0;
    // The anchor is the first character that is not an ASCII letter or digit, or else the first
    // character: "PAGE_CONTENT" anchors at 4 (the underscore), "<HEAD>" at 0.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) || c >= 0x80) {
            anchor = i;
            break;
        }
    }
    // Starting at anchor keeps at - anchor from wrapping. Once a match starting at at - anchor
    // would run past the line's end, every later one would too. Example: "<HEAD>" in "  <HEAD>"
    // finds "<" at 2; 2 + 6 is not past 8, so the compare decides.
    for (std::size_t from = anchor; from < line.size();) {
        const std::size_t at = line.find(text[anchor], from);
        if (at == std::string_view::npos || at - anchor + text.size() > line.size()) return false;
        if (line.compare(at - anchor, text.size(), text) == 0) return true;
        from = at + 1;
    }
    return false;
}

// The template line with the page body for its placeholder, made in `content`: the body goes
// straight into it.
template <typename AppendBody>
void MakeContentLine(std::string& content, std::string_view line, AppendBody appendBody) {
    static constexpr std::string_view kToken = "PAGE_CONTENT";
    // The caller has found the token, so at is its first occurrence; content may still hold an
    // earlier line.
    const std::size_t at = line.find(kToken);
    content.clear();
    // With a second placeholder the body is built once on its own and put in at every occurrence;
    // with one, it is appended straight into content between the text around the token.
    if (line.find(kToken, at + kToken.size()) != std::string_view::npos) {
        std::string body;
        appendBody(body);
        content = ReplaceAll(line, kToken, body);
        return;
    }
    content.append(line.substr(0, at));
    appendBody(content);
    content.append(line.substr(at + kToken.size()));
}

// Runs one writer: the template is read first, the output written last (encoded in `bytes`);
// every failure on the way is reported once with the writer's own sentence. False after one.
template <typename Body>
bool RunWriter(const classSite& site, std::string_view templateName, std::string_view outputName,
               std::string_view failureText, std::string& bytes, Body body) {
    // The first failure met; each later step runs only while it is empty, so the message names the
    // first cause.
    FileError error;
    PageOutput out;
    std::vector<std::string> lines;
    const std::string templateFolder = StyleFolder(site.StylePath());
    if (templateFolder.empty())
        error = FileError::FromCode(ErrPathNotFound);
    else
        error = ReadTemplateLines(templateFolder + "\\" + std::string(templateName), lines);
    const std::string outputPath = site.ExportDir() + "\\" + std::string(outputName);
    // A missing export folder stops the writer before the body is built.
    if (!error && !HostFileSystem::Instance().IsFolder(FolderOf(outputPath)))
        error = FileError::FromCode(ErrPathNotFound);
    if (!error) {
        try {
            // A GenerationError becomes the failure with its number and description; other
            // exceptions pass through.
            body(lines, out);
        } catch (const GenerationError& e) {
            error = {e.Number, e.Description};
        }
        // What was made before a failure is kept, as far as it got.
        if (auto e = out.SaveTo(outputPath, bytes); e && !error) error = e;
    }
    if (!error) return true;
    // One information box per failed writer; the caller counts the false result.
    UI().MsgBox(FailureSentence(failureText, error), vbInformation);
    return false;
}

} // namespace

// A text without the token is left untouched; ReplaceAll runs only where there is something to
// replace.
void SiteExport::ReplaceToken(std::string& sText, std::string_view sToken,
                              std::string_view sValue) const {
    if (Holds(sText, sToken)) sText = ReplaceAll(sText, sToken, sValue);
}

void SiteExport::WriteIndexPage() {
    std::string bytes;
    const classSite& site = m_site;
    if (!RunWriter(site, "Index.html", "index.html", "Errore nella creazione del file INDEX.HTM.",
                   bytes, [&](const std::vector<std::string>& lines, PageOutput& out) {
                       bool copying = true;
                       for (const auto& line : lines) {
                           // The template's head lines are skipped between the <HEAD> line and the
                           // </HEAD> line; </HEAD> is tested before the copy so that the closing
                           // line itself is written.
                           if (Holds(line, "<HEAD>")) {
                               out.WriteLine(line);
                               WriteHeadLines(out, site, HeadKind::Index, site.Title());
                               copying = false;
                           }
                           if (Holds(line, "</HEAD>")) copying = true;
                           if (copying) out.WriteLine(line);
                       }
                   }))
        ++m_failures;
}

void SiteExport::WriteMenuPage() {
    std::string bytes;
    const classSite& site = m_site;
    if (!RunWriter(site, "menu.htm", "menu.htm", "Errore nella creazione del file MENU.HTM.", bytes,
                   [&](const std::vector<std::string>& lines, PageOutput& out) {
                       bool copying = true;
                       // While inBlock is set, the lines between the PageTitle Start and End
                       // markers, markers excluded, are gathered into block joined by CrLf, and
                       // not written.
                       bool inBlock = false;
                       std::string block;
                       for (std::string line : lines) {
                           if (Holds(line, "<HEAD>")) {
                               out.WriteLine(line);
                               WriteHeadLines(out, site, HeadKind::Menu, site.Title());
                               copying = false;
                           }
                           if (Holds(line, "</HEAD>")) copying = true;
                           if (inBlock || Holds(line, "<!--PageTitle Start-->")) {
                               const bool end = Holds(line, "<!--PageTitle End-->");
                               if (!Holds(line, "<!--PageTitle Start-->") && !end)
                                   block = block.empty() ? line : block + CrLf + line;
                               copying = false;
                               inBlock = true;
                               if (end) {
                                   // At the End marker the block is written once per page, with
                                   // PAGE_TITLE set to its title and PAGE_NUMBER to its file name
                                   // plus CrLf: for page 7, "page" + ZeroPad(7, 3) + ".htm", the
                                   // expression WritePage names its output with.
                                   for (int i = 1; i <= site.TotalPages(); ++i) {
                                       // TotalPages can exceed the pages held; the throw ends the
                                       // menu, which RunWriter still saves as far as it was
                                       // written, and reports.
                                       if (i > site.Page.Count())
                                           throw GenerationError::SubscriptOutOfRange();
                                       std::string entry = block;
                                       ReplaceToken(entry, "PAGE_TITLE", site.Page.Item(i).Title());
                                       ReplaceToken(entry, "PAGE_NUMBER",
                                                    "page" + ZeroPad(i, 3) + ".htm" + CrLf);
                                       out.WriteLine(entry);
                                   }
                                   // The End marker's line is emptied and copying resumes, so an
                                   // empty line stands where the marker was.
                                   line.clear();
                                   copying = true;
                                   inBlock = false;
                               }
                           }
                           // Placeholders are filled only in copied lines, outside the head and
                           // the title block.
                           if (copying) {
                               ReplaceToken(line, "AUTHOR_NAME", site.AuthorName());
                               ReplaceToken(line, "AUTHOR_EMAIL", site.AuthorEmail());
                               ReplaceToken(line, "SITE_TITLE", site.Title());
                               out.WriteLine(line);
                           }
                       }
                   }))
        ++m_failures;
}

void SiteExport::WritePage(std::int16_t iPage) {
    // Reset for every page: the object HTML writes m_defaultColor for colour 0, so an earlier
    // page's marker must not carry over.
    m_defaultColor = "#000000";
    const classSite& site = m_site;
    if (!RunWriter(site, "Page001.htm", "page" + ZeroPad(iPage, 3) + ".htm",
                   "Errore nella creazione del file PAGExxx.HTM.", m_pageBytes,
                   [&](const std::vector<std::string>& lines, PageOutput& out) {
                       // Checked inside the writer so that a bad page number is reported through
                       // RunWriter's message.
                       if (iPage < 1 || iPage > site.Page.Count())
                           throw GenerationError::SubscriptOutOfRange();
                       const classPage& page = site.Page.Item(iPage);
                       static constexpr std::string_view kMarker = "<!--DEFAULT_COLOR=";
                       bool copying = true;
                       bool inHead = false;
                       // The first line with the placeholder is made in the content buffer and
                       // written from there; any other one as a line of its own.
                       bool contentLent = false;
                       for (std::string line : lines) {
                           // Head and script tags are found in cased copies, whatever their case
                           // in the template; placeholders and the colour marker are matched as
                           // written.
                           const std::string upper = UCase(line);
                           const std::string lower = LCase(line);
                           if (Holds(upper, "<HEAD>")) {
                               out.WriteLine(line);
                               WriteHeadLines(out, site, HeadKind::Page, page.Title());
                               copying = false;
                               inHead = true;
                           }
                           // Script lines inside the head are kept: "<script" turns copying on,
                           // and the "</script>" line is written here and turns it off, so it is
                           // not written twice.
                           if (inHead) {
                               if (Holds(lower, "<script")) copying = true;
                               if (Holds(lower, "</script>")) {
                                   out.WriteLine(line);
                                   copying = false;
                               }
                           }
                           if (Holds(upper, "</HEAD>")) {
                               copying = true;
                               inHead = false;
                           }
                           // The colour counts for bodies built from this line on. Example:
                           // <!--DEFAULT_COLOR="#336699"> gives "#336699" and the marker is
                           // removed; if the seven characters are not followed by "> the colour is
                           // still taken but the line stays as it is.
                           if (const auto at = line.find(kMarker); at != std::string::npos) {
                               // The marker, its opening quote, then the colour as #RRGGBB.
                               const std::size_t colourAt = at + kMarker.size() + 1;
                               m_defaultColor = colourAt < line.size() ? line.substr(colourAt, 7)
                                                                       : std::string();
                               line = ReplaceAll(
                                   line, std::string(kMarker) + "\"" + m_defaultColor + "\">", "");
                           }
                           std::string* content = nullptr;
                           // The body, and with it the copying of its pictures, is built on any
                           // placeholder line, including one that is not copied.
                           if (Holds(line, "PAGE_CONTENT")) {
                               // Once the buffer has gone to the output, each later placeholder
                               // line gets its own body.
                               if (contentLent) {
                                   line = ReplaceAll(line, "PAGE_CONTENT", PageBodyHtml(page));
                               } else {
                                   content = &m_pageContent;
                                   MakeContentLine(*content, line, [&](std::string& html) {
                                       AppendPageBodyHtml(html, page);
                                   });
                               }
                           }
                           std::string& text = content ? *content : line;
                           if (copying) {
                               ReplaceToken(text, "AUTHOR_EMAIL", site.AuthorEmail());
                               ReplaceToken(text, "SITE_TITLE", site.Title());
                               ReplaceToken(text, "PAGE_TITLE", page.Title());
                               if (content) {
                                   // contentLent is set only after the buffer is handed to
                                   // WriteLineInPlace; an uncopied placeholder line leaves it
                                   // unset.
                                   out.WriteLineInPlace(*content);
                                   contentLent = true;
                               } else {
                                   out.WriteLine(text);
                               }
                           }
                       }
                   }))
        ++m_failures;
}

} // namespace talvena
