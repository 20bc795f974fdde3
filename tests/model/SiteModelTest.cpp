/*
 * Checks three things about the site model. First, a new classSite, classPage and classObject
 * start with fixed defaults. Second, only some text setters trim surrounding spaces. Third,
 * lowering a site's page count keeps the pages beyond it, along with their content.
 */
#include "model/Site.h"

#include <gtest/gtest.h>

namespace talvena {
namespace {

TEST(SiteModel, NewInstancesHoldTheirDefaults) {
    classSite site;
    EXPECT_EQ(site.TotalPages(), 3);
    EXPECT_EQ(site.ExportDir(), "C:\\MioLavoro");
    EXPECT_EQ(site.Page.Count(), 0);
    EXPECT_EQ(site.RTFControl(), nullptr);
    EXPECT_TRUE(site.StylePath().empty());
    classPage page;
    EXPECT_EQ(page.Style(), 1);
    EXPECT_EQ(page.TotalObjects(), 0);
    EXPECT_EQ(page.Object.Count(), 0);
    classObject object;
    EXPECT_EQ(object.ObjectType(), otImage);
    EXPECT_EQ(object.ShpLeft + object.ShpTop + object.ShpWidth + object.ShpHeight, 0);
}

// The author name, e-mail, description, title and keywords lose the spaces at both ends. The sound
// track, style path, export folder and a page's title are stored exactly as given.
TEST(SiteModel, OnlySomeTextsAreTrimmed) {
    classSite site;
    site.SetAuthorName("  Anna Rossi  ");
    site.SetAuthorEmail(" a@b.it ");
    site.SetDescription(" d ");
    site.SetTitle(" Sito ");
    site.SetKeyWords(" k1, k2 ");
    site.SetSoundTrack(" C:\\a.mid ");
    site.SetStylePath(" Arte\\Blu ");
    site.SetExportDir(" C:\\X ");
    EXPECT_EQ(site.AuthorName(), "Anna Rossi");
    EXPECT_EQ(site.AuthorEmail(), "a@b.it");
    EXPECT_EQ(site.Description(), "d");
    EXPECT_EQ(site.Title(), "Sito");
    EXPECT_EQ(site.KeyWords(), "k1, k2");
    EXPECT_EQ(site.SoundTrack(), " C:\\a.mid ");
    EXPECT_EQ(site.StylePath(), " Arte\\Blu ");
    EXPECT_EQ(site.ExportDir(), " C:\\X ");
    classPage page;
    page.SetTitle("  Home ");
    EXPECT_EQ(page.Title(), "  Home ");
}

// SetTotalPages(3) leaves all five added pages in Page (Count stays 5), so raising the count again
// brings back P5 unchanged; Item numbering starts at 1.
TEST(SiteModel, PagesBeyondTheCountStayWithTheirContent) {
    classSite site;
    for (int i = 1; i <= 5; ++i)
        site.Page.Add().SetTitle("P" + std::to_string(i));
    site.SetTotalPages(3);
    EXPECT_EQ(site.Page.Count(), 5);
    site.SetTotalPages(5);
    EXPECT_EQ(site.Page.Item(5).Title(), "P5");
    EXPECT_EQ(site.Page.Item(1).Title(), "P1");
}

} // namespace
} // namespace talvena
