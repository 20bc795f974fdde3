// The three page writers: the index page, the menu frame and every page of the site, each
// copied line by line from the chosen style template with the generated head lines in place of
// the template's own head and the placeholders filled.
#include "generator/GenerationError.h"
#include "generator/StyleFolder.h"
#include "generator/TemplateText.h"
#include "model/Site.h"
#include "util/CodePage.h"
#include "util/FailureMessage.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/ProductNames.h"
#include "util/Strings.h"

namespace talvena {
namespace {

enum class HeadKind { Index, Menu, Page };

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
    if (!site.SoundTrack().empty())
        out.WriteLine("\t<BGSOUND SRC=\"" + LCase(FileNameOf(site.SoundTrack())) +
                      "\" LOOP=\"-1\">");
}

bool Holds(std::string_view line, std::string_view text) {
    return line.find(text) != std::string_view::npos;
}

// The template line with the page body for its placeholder. The body is by far the larger, so
// where the placeholder stands once the line is made in the body's own buffer.
std::string WithPageContent(std::string_view line, std::string body) {
    static constexpr std::string_view kToken = "PAGE_CONTENT";
    const std::size_t at = line.find(kToken);
    if (line.find(kToken, at + kToken.size()) != std::string_view::npos)
        return ReplaceAll(line, kToken, body);
    body.insert(0, line.substr(0, at));
    body.append(line.substr(at + kToken.size()));
    return body;
}

// Runs one writer: the template is read first, the output written last; every failure on the
// way is reported once with the writer's own sentence.
template <typename Body>
void RunWriter(const classSite& site, std::string_view templateName, std::string_view outputName,
               std::string_view failureText, Body body) {
    FileError error;
    PageOutput out;
    std::vector<std::string> lines;
    const std::string templateFolder = StyleFolder(site.StylePath());
    if (templateFolder.empty())
        error = FileError::FromCode(ErrPathNotFound);
    else
        error = ReadTemplateLines(templateFolder + "\\" + std::string(templateName), lines);
    const std::string outputPath = site.ExportDir() + "\\" + std::string(outputName);
    if (!error && !HostFileSystem::Instance().IsFolder(FolderOf(outputPath)))
        error = FileError::FromCode(ErrPathNotFound);
    if (!error) {
        try {
            body(lines, out);
        } catch (const GenerationError& e) {
            error = {e.Number, e.Description};
        }
        // What was made before a failure is kept, as far as it got.
        if (auto e = out.SaveTo(outputPath); e && !error) error = e;
    }
    if (error) UI().MsgBox(FailureSentence(failureText, error), vbInformation);
}

} // namespace

void classSite::ReplaceToken(std::string& sText, std::string_view sToken,
                             std::string_view sValue) const {
    if (sText.find(sToken) != std::string::npos) sText = ReplaceAll(sText, sToken, sValue);
}

void classSite::WriteIndexPage() {
    RunWriter(*this, "Index.html", "index.html", "Errore nella creazione del file INDEX.HTM.",
              [&](const std::vector<std::string>& lines, PageOutput& out) {
                  bool copying = true;
                  for (const auto& line : lines) {
                      if (Holds(line, "<HEAD>")) {
                          out.WriteLine(line);
                          WriteHeadLines(out, *this, HeadKind::Index, Title());
                          copying = false;
                      }
                      if (Holds(line, "</HEAD>")) copying = true;
                      if (copying) out.WriteLine(line);
                  }
              });
}

void classSite::WriteMenuPage() {
    RunWriter(*this, "menu.htm", "menu.htm", "Errore nella creazione del file MENU.HTM.",
              [&](const std::vector<std::string>& lines, PageOutput& out) {
                  bool copying = true;
                  bool inBlock = false;
                  std::string block;
                  for (std::string line : lines) {
                      if (Holds(line, "<HEAD>")) {
                          out.WriteLine(line);
                          WriteHeadLines(out, *this, HeadKind::Menu, Title());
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
                              for (int i = 1; i <= TotalPages(); ++i) {
                                  if (i > Page.Count())
                                      throw GenerationError::SubscriptOutOfRange();
                                  std::string entry = block;
                                  ReplaceToken(entry, "PAGE_TITLE", Page.Item(i).Title());
                                  ReplaceToken(entry, "PAGE_NUMBER",
                                               "page" + ZeroPad(i, 3) + ".htm" + CrLf);
                                  out.WriteLine(entry);
                              }
                              line.clear();
                              copying = true;
                              inBlock = false;
                          }
                      }
                      if (copying) {
                          ReplaceToken(line, "AUTHOR_NAME", AuthorName());
                          ReplaceToken(line, "AUTHOR_EMAIL", AuthorEmail());
                          ReplaceToken(line, "SITE_TITLE", Title());
                          out.WriteLine(line);
                      }
                  }
              });
}

void classSite::WritePage(std::int16_t iPage) {
    m_defaultColor = "#000000";
    RunWriter(*this, "Page001.htm", "page" + ZeroPad(iPage, 3) + ".htm",
              "Errore nella creazione del file PAGExxx.HTM.",
              [&](const std::vector<std::string>& lines, PageOutput& out) {
                  if (iPage < 1 || iPage > Page.Count())
                      throw GenerationError::SubscriptOutOfRange();
                  const classPage& page = Page.Item(iPage);
                  static constexpr std::string_view kMarker = "<!--DEFAULT_COLOR=";
                  bool copying = true;
                  bool inHead = false;
                  for (std::string line : lines) {
                      const std::string upper = UCase(line);
                      const std::string lower = LCase(line);
                      if (Holds(upper, "<HEAD>")) {
                          out.WriteLine(line);
                          WriteHeadLines(out, *this, HeadKind::Page, page.Title());
                          copying = false;
                          inHead = true;
                      }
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
                      if (const auto at = line.find(kMarker); at != std::string::npos) {
                          // The marker, its opening quote, then the colour as #RRGGBB.
                          const std::size_t colourAt = at + kMarker.size() + 1;
                          m_defaultColor =
                              colourAt < line.size() ? line.substr(colourAt, 7) : std::string();
                          line = ReplaceAll(
                              line, std::string(kMarker) + "\"" + m_defaultColor + "\">", "");
                      }
                      if (Holds(line, "PAGE_CONTENT"))
                          line = WithPageContent(line, PageBodyHtml(page));
                      if (copying) {
                          ReplaceToken(line, "AUTHOR_EMAIL", AuthorEmail());
                          ReplaceToken(line, "SITE_TITLE", Title());
                          ReplaceToken(line, "PAGE_TITLE", page.Title());
                          out.WriteLine(line);
                      }
                  }
              });
}

} // namespace talvena
