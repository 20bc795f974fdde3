// The record of what was published, read as the next upload reads it: its own text comes back
// whole, and anything else is no record of this site.
#include "publish/PublishRecord.h"
#include "publish/Fingerprint.h"

#include <gtest/gtest.h>

namespace talvena {
namespace {

// 64 lower-case hex digits, the form a file digest takes in the record.
const std::string kDigest(64, 'a');
// One key for every test, built from a folder, host, port and account.
const std::string kKey = PublishRecord::SiteKey("C:\\MioLavoro", "ftp.esempio.example", 21, "anna");

// A nested folder with spaces, a non-ASCII name and an empty file, so the round trip covers more
// than plain names.
PublishRecord Sample() {
    PublishRecord record;
    record.AddFolder("images");
    record.AddFolder("images/foto di mare");
    record.SetFile("index.html", {883, kDigest});
    record.SetFile("images/foto di mare/città.jpg", {0, std::string(64, '0')});
    return record;
}

TEST(PublishRecordTest, ItsOwnTextComesBackWhole) {
    const PublishRecord record = Sample();
    const std::string text = record.Text(kKey);
    PublishRecord::Reading reading;
    const auto read = PublishRecord::Parse(text, kKey, reading);
    ASSERT_TRUE(read);
    EXPECT_EQ(reading, PublishRecord::Reading::Ours);
    EXPECT_EQ(*read, record);
    // Writing the parsed record again gives the same bytes, so the text form is stable.
    EXPECT_EQ(read->Text(kKey), text);
    ASSERT_NE(read->FindFile("index.html"), nullptr);
    EXPECT_EQ(read->FindFile("index.html")->size, 883u);
    EXPECT_TRUE(read->HasFolder("images/foto di mare"));
    // A folder is not found as a file: the two are kept apart.
    EXPECT_EQ(read->FindFile("images"), nullptr);

    // Another site's record is read, and said to be another's.
    const auto other = PublishRecord::Parse(
        text, PublishRecord::SiteKey("C:\\Altro", "ftp.esempio.example", 21, "anna"), reading);
    ASSERT_TRUE(other);
    EXPECT_EQ(reading, PublishRecord::Reading::OtherSite);
}

TEST(PublishRecordTest, TheSiteKeyIsTheFolderWhateverItsCaseAndTheAccount) {
    // Folder and host compare in any case. The account does not, since "Anna" differs from "anna",
    // and the port counts too.
    EXPECT_EQ(kKey, PublishRecord::SiteKey("c:\\miolavoro", "FTP.Esempio.example", 21, "anna"));
    for (const std::string& other :
         {PublishRecord::SiteKey("C:\\MioLavoro2", "ftp.esempio.example", 21, "anna"),
          PublishRecord::SiteKey("C:\\MioLavoro", "ftp.altro.example", 21, "anna"),
          PublishRecord::SiteKey("C:\\MioLavoro", "ftp.esempio.example", 22, "anna"),
          PublishRecord::SiteKey("C:\\MioLavoro", "ftp.esempio.example", 21, "Anna")})
        EXPECT_NE(kKey, other);
    // The key is 64 characters long.
    EXPECT_EQ(kKey.size(), 64u);
}

// Every text that is not a whole record of ours is refused as a whole: a reader never trusts
// part of one.
TEST(PublishRecordTest, WhatIsNotAWholeRecordIsNoRecord) {
    // A whole record is this header, its entry lines, then "fine". Digests are 64 lower-case hex
    // digits. Sizes are decimal and fit 64 bits. Paths are relative and use forward slashes, with
    // no empty or ".." part and no carriage return. Nothing repeats, nothing follows "fine", and
    // the text stays under kMaxSize.
    const std::string head = "Talvena registro 1\nsito " + kKey + "\n";
    const std::string file = "file " + kDigest + " 12 index.html\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut short", head + file},
        {"cut in a line", head + file + "fine"},
        {"cut inside the last line", head + "file " + kDigest + " 12 ind"},
        {"another format", "Talvena registro 2\nsito " + kKey + "\nfine\n"},
        {"no site", "Talvena registro 1\nfine\n"},
        {"a short digest", head + "file " + kDigest.substr(1) + " 12 index.html\nfine\n"},
        {"a digest in capitals", head + "file " + std::string(64, 'A') + " 12 a.htm\nfine\n"},
        {"a size that is no number", head + "file " + kDigest + " 1x index.html\nfine\n"},
        {"a negative size", head + "file " + kDigest + " -1 index.html\nfine\n"},
        {"a size beyond 64 bits", head + "file " + kDigest + " 99999999999999999999 a\nfine\n"},
        {"a path out of the folder", head + "file " + kDigest + " 12 ../index.html\nfine\n"},
        {"a path from the root", head + "file " + kDigest + " 12 /index.html\nfine\n"},
        {"an empty name", head + "file " + kDigest + " 12 images//a.jpg\nfine\n"},
        {"a backslash", head + "file " + kDigest + " 12 images\\a.jpg\nfine\n"},
        {"a carriage return", head + "file " + kDigest + " 12 a.htm\r\nfine\n"},
        {"a file twice", head + file + file + "fine\n"},
        {"a folder twice", head + "cartella a\ncartella a\nfine\n"},
        {"an unknown line", head + "link a b\nfine\n"},
        {"a line after the end", head + "fine\n" + file},
        {"too long", head + std::string(PublishRecord::kMaxSize, '\n') + "fine\n"},
    };
    for (const auto& c : cases) {
        // Starts at Ours, so the check proves that Parse sets Damaged itself.
        PublishRecord::Reading reading = PublishRecord::Reading::Ours;
        EXPECT_FALSE(PublishRecord::Parse(c.text, kKey, reading)) << c.what;
        EXPECT_EQ(reading, PublishRecord::Reading::Damaged) << c.what;
    }
    PublishRecord::Reading reading;
    // The same header and file line closed by "fine" is accepted, so each refusal above comes from
    // its own defect.
    EXPECT_TRUE(PublishRecord::Parse(head + file + "fine\n", kKey, reading));
}

TEST(FingerprintTest, ADigestInPiecesIsTheDigestOfTheWhole) {
    // A million "a": the standard's long vector, fed in pieces that end everywhere in a block.
    const std::string million(1000000, 'a');
    // Pieces of 1, 63, 64 and 65 bytes end at the 64-byte block boundary and on either side of it.
    // Pieces of 997 give 1003 whole pieces and a last one of 9 bytes. The last size feeds
    // everything at once.
    for (const std::size_t piece : {std::size_t(1), std::size_t(63), std::size_t(64),
                                    std::size_t(65), std::size_t(997), million.size()}) {
        Sha256Stream stream;
        // substr stops at the end of the string, so the final piece may be shorter than the
        // others.
        for (std::size_t at = 0; at < million.size(); at += piece)
            stream.Update(std::string_view(million).substr(at, piece));
        EXPECT_EQ(HexDigest(stream.Finish()),
                  "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0")
            << piece;
    }
    // The empty input still goes through the final padding.
    EXPECT_EQ(HexDigest(Sha256("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

} // namespace
} // namespace talvena
