// The real program against a resolver that misbehaves: pages too large or without end, a server
// that takes the query and stalls, bytes that are no UTF-8, and rows whose links and names try
// to smuggle arguments into the download manager's command line. Throughout, the GUI thread
// answers the tray while the worker waits on the resolver, the rows already in the list stay,
// and the download manager gets exactly one link and one file name per row.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/program_fixture.h"
#include "clipboard/link_extractor.h"
#include "platform/http_request_object/response_collector.h"
#include "resolver/share_resolver.h"
#include "standins/download_manager/standin_install.h"
#include "standins/download_manager/standin_request.h"
#include "standins/resolver/misbehaving_resolver.h"
#include "standins/resolver/resolver_standin.h"
#include "support/list_rows.h"

namespace {

using namespace std::chrono_literals;
using resolver_standin::MisbehavingResolver;
using resolver_standin::numberedRowCells;
using resolver_standin::numberedRows;
using resolver_standin::pageOf;
using resolver_standin::ResolverReply;
using resolver_standin::resolverRow;
using test_support::cp936;
using Rows = std::vector<std::vector<std::string>>;
using Kind = emu::control::DesktopEvent::Kind;

// Bounds on waits for conditions; none of them is a measure of speed.
constexpr auto kConditionBound = 180s;

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kPageBound = lornette::platform::maximumResponseBytes;

const char* const kEarlierShare = "1Earlier";
const char* const kHostileShare = "1Hostile";

std::string hostileResolverHost() {
    return resolver_standin::hostOfUrl(std::string(lornette::resolverBaseUrl));
}

std::string copiedLink(const std::string& shareId) {
    return cp936("链接: https://" + std::string(lornette::shareDomain) + "/s/" + shareId +
                 " 提取码: abcd\n");
}

const Rows& earlierRows() {
    static const Rows rows{{"http://files.example/earlier-1", "earlier 1.txt", "1 KB"},
                           {"http://files.example/earlier-2", "earlier 2.txt", "2 KB"}};
    return rows;
}

ResolverReply earlierPage() {
    std::string page;
    for (const auto& row : earlierRows()) {
        page += resolverRow(row[1], row[2], row[0]);
    }
    ResolverReply reply;
    reply.announcedLength = page.size();
    reply.nextPiece = pageOf(page);
    return reply;
}

class HostileResolverTest : public test_support::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        emu::control::useManualClock();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        resolver_.reset();
    }

    // The resolver lists the earlier rows for the earlier share and answers every other query
    // with `hostile`'s reply.
    MisbehavingResolver& serve(std::function<ResolverReply()> hostile) {
        resolver_.emplace([hostile = std::move(hostile)](const std::string& shareId) {
            return shareId == kEarlierShare ? earlierPage() : hostile();
        });
        emu::control::mapHost(hostileResolverHost(), "127.0.0.1", resolver_->port());
        return *resolver_;
    }

    // Starts the program and fills the list with the earlier rows, which shows the window.
    void startWithEarlierRows() {
        startQuietly();
        emu::control::copyText(copiedLink(kEarlierShare));
        settleLong();
        ASSERT_EQ(rows(), earlierRows());
        ASSERT_TRUE(IsWindowVisible(mainWindow()));
        emu::control::takeEvents();
    }

    // The desktop comes to rest; a large page takes its time to be read and listed.
    void settleLong() { ASSERT_TRUE(emu::control::waitUntilIdle(kConditionBound)); }

    Rows rows() const { return test_support::listRowTexts(resultList()); }

    // Clicks the tray icon without waiting for the desktop to rest (a worker is busy) and waits
    // for the main window to be shown or hidden by the click.
    bool clickTrayAndSee(Kind expected) {
        const auto icon = onlyTrayIcon();
        emu::control::clickTrayIcon(icon.window, icon.id, emu::control::TrayClick::Left);
        const auto deadline = std::chrono::steady_clock::now() + kConditionBound;
        while (std::chrono::steady_clock::now() < deadline) {
            for (const auto& event : emu::control::takeEvents(1s)) {
                if (event.kind == expected && event.window == mainWindow()) {
                    return true;
                }
            }
        }
        return false;
    }

    std::optional<MisbehavingResolver> resolver_;
};

struct PageCase {
    std::string name;
    std::function<ResolverReply()> reply;
    // The rows the page adds after the earlier ones.
    std::function<Rows()> addedRows;
    // Whether the program stops reading before the server has sent all it would.
    bool abandoned = false;
};

void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

class HostileResolverPage : public HostileResolverTest,
                            public ::testing::WithParamInterface<PageCase> {};

// The query is held by the resolver while the user clicks the tray twice: each click is handled
// while the worker still waits on the resolver. Then the resolver goes on as the case says.
TEST_P(HostileResolverPage, TheTrayAnswersWhileTheWorkerWaitsAndEarlierRowsStay) {
    MisbehavingResolver& resolver = serve(GetParam().reply);
    startWithEarlierRows();

    emu::control::copyText(copiedLink(kHostileShare));
    ASSERT_TRUE(resolver.waitUntilHeld(kConditionBound));
    ASSERT_TRUE(clickTrayAndSee(Kind::WindowHidden));
    EXPECT_TRUE(resolver.holding());
    ASSERT_TRUE(clickTrayAndSee(Kind::WindowShown));
    EXPECT_TRUE(resolver.holding());

    resolver.letGo();
    const auto served = resolver.waitForServed(2, kConditionBound);
    ASSERT_EQ(served.size(), 2u);
    settleLong();
    Rows expected = earlierRows();
    for (auto& row : GetParam().addedRows()) {
        expected.push_back(std::move(row));
    }
    const Rows listed = rows();
    EXPECT_EQ(listed.size(), expected.size());
    EXPECT_TRUE(listed == expected);
    EXPECT_TRUE(IsWindowVisible(mainWindow()));
    EXPECT_TRUE(emu::control::openMessageBoxes().empty());
    EXPECT_TRUE(running());
    EXPECT_EQ(served[1].shareId, kHostileShare);
    EXPECT_EQ(served[1].clientLeft, GetParam().abandoned);
    if (GetParam().abandoned) {
        // Read up to the bound, not much further: what the server got out beyond the bound lies
        // in the connection's buffers.
        EXPECT_GE(served[1].bodyBytesSent, kPageBound - 1024);
    }
}

ResolverReply rowsReply(std::optional<std::uint64_t> rows, std::optional<std::uint64_t> bytes) {
    ResolverReply reply;
    reply.nextPiece = numberedRows(rows, bytes);
    reply.holdAfter = kMiB;
    return reply;
}

Rows numberedRowTexts(std::uint64_t count) {
    Rows rows;
    for (std::uint64_t row = 1; row <= count; ++row) {
        rows.push_back(numberedRowCells(row));
    }
    return rows;
}

// Valid rows around bytes that are no UTF-8 and binary noise, and a row after a zero byte.
const std::string& badBytesPage() {
    static const std::string page =
        resolverRow("before.txt", "1 KB", "http://files.example/before") +
        resolverRow("bad\xFF\xFE name\xC3(.txt", "2\x80 KB", "http://files.example/bad\xC0\xAF") +
        std::string("\x01\x02\x7F\x80\x81\xFE\xFF<td>\x1B[2J</td>\r\n") +
        resolverRow("after.txt", "3 KB", "http://files.example/after") + std::string(1, '\0') +
        resolverRow("hidden.txt", "4 KB", "http://files.example/hidden");
    return page;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HostileResolverPage,
    ::testing::Values(
        PageCase{"a page of 50 MB", [] { return rowsReply(std::nullopt, 50'000'000); },
                 [] { return Rows{}; }, true},
        PageCase{"a page that never ends", [] { return rowsReply(std::nullopt, std::nullopt); },
                 [] { return Rows{}; }, true},
        PageCase{"a page of 100,000 rows", [] { return rowsReply(100'000, std::nullopt); },
                 [] { return numberedRowTexts(100'000); }, false},
        PageCase{"a server that takes the query and never answers",
                 [] {
                     ResolverReply reply;
                     reply.answers = false;
                     return reply;
                 },
                 [] { return Rows{}; }, false},
        PageCase{"a page broken off after its first rows",
                 [] {
                     ResolverReply reply = rowsReply(1000, std::nullopt);
                     reply.announcedLength = 10 * kMiB;
                     reply.holdAfter = 32 * 1024;
                     reply.dropWhenLetGo = true;
                     return reply;
                 },
                 [] { return Rows{}; }, false},
        PageCase{"bytes that are no UTF-8, and binary bytes",
                 [] {
                     ResolverReply reply;
                     reply.nextPiece = pageOf(badBytesPage());
                     reply.holdAfter = 100;
                     return reply;
                 },
                 [] {
                     return Rows{{"http://files.example/before", "before.txt", "1 KB"},
                                 {"http://files.example/bad??", "bad?? name?(.txt", "2? KB"},
                                 {"http://files.example/after", "after.txt", "3 KB"}};
                 },
                 false}));

// One row as the page writes it (UTF-8, percent escapes allowed), as the list shows it, and as
// the download manager receives it: no link when the row starts nothing.
struct HostileRow {
    std::string pageName;
    std::string pageLink;
    std::string listedName;
    std::string listedLink;
    std::string receivedName;
    std::string receivedLink;
};

// A row the page and the list hold alike.
HostileRow plainRow(const std::string& name, const std::string& link,
                    const std::string& receivedName, const std::string& receivedLink) {
    return {name, link, name, link, receivedName, receivedLink};
}

const std::vector<HostileRow>& hostileRows() {
    static const std::string files = "http://" + hostileResolverHost() + "/files/";
    static const std::vector<HostileRow> rows{
        plainRow(R"(say "hi" & 'bye'.txt)", files + R"(q" /p C:\Windows\ ")", "say hi & 'bye'.txt",
                 files + R"(q%22 /p C:\Windows\ %22)"),
        plainRow("-x", files + "-x", "-x", files + "-x"),
        plainRow("/s", files + "s", "_s", files + "s"),
        plainRow(R"(--help /f C:\evil.exe)", files + "help", "--help _f C__evil.exe",
                 files + "help"),
        plainRow("tab\there.txt", files + "tab\tlink", "tabhere.txt", files + "tab\tlink"),
        {"carriage%0Dreturn.txt", files + "cr%0Dlink", "carriage\rreturn.txt", files + "cr\rlink",
         "carriagereturn.txt", files + "cr\rlink"},
        {"nul%00byte.txt", files + "%22%20/p%20x", "nulbyte.txt", files + "\" /p x", "nulbyte.txt",
         files + "%22 /p x"},
        plainRow("报告 \"终稿\".doc", files + "报告", "报告 终稿.doc", files + "报告"),
        plainRow(R"(back\slash\)", files + R"(-d\)", "back_slash_", files + R"(-d\)"),
        // Paths, devices, streams and names Windows cannot make.
        plainRow(R"(..\..\..\Windows\System32\evil.dll)", files + "1",
                 ".._.._.._Windows_System32_evil.dll", files + "1"),
        plainRow(R"(C:\Windows\System32\drivers\etc\hosts)", files + "2",
                 "C__Windows_System32_drivers_etc_hosts", files + "2"),
        plainRow(R"(\\127.0.0.1\share\x.exe)", files + "3", "__127.0.0.1_share_x.exe", files + "3"),
        plainRow("CON", files + "4", "_CON", files + "4"),
        plainRow("nul.txt", files + "5", "_nul.txt", files + "5"),
        plainRow("COM1.zip", files + "6", "_COM1.zip", files + "6"),
        plainRow("report.pdf:evil.exe", files + "7", "report.pdf_evil.exe", files + "7"),
        plainRow("name1.", files + "8", "name1", files + "8"),
        plainRow("name2 ", files + "9", "name2", files + "9"),
        plainRow("a<b>c|d*e?f.txt", files + "10", "a_b_c_d_e_f.txt", files + "10"),
        plainRow(std::string(296, 'a') + ".txt", files + "11", std::string(196, 'a') + ".txt",
                 files + "11"),
        plainRow("x.lnk", files + "12", "x.lnk.download", files + "12"),
        // "乗" and "亅" end in the bytes of a backslash and of a bar.
        plainRow("乗\\亅|.txt", files + "13", "乗_亅_.txt", files + "13"),
        // Links that are no web links start nothing.
        plainRow("-d", "-d http://x/", "", ""),
        plainRow("win.ini", "file:///C:/Windows/win.ini", "", ""),
        plainRow("alert", "javascript:alert(1)", "", ""),
        plainRow("share", R"(\\127.0.0.1\share\x)", "", ""),
        // Nor does a link past what process creation takes.
        plainRow("huge", files + std::string(100 * 1024, 'x'), "", ""),
    };
    return rows;
}

std::string hostilePage() {
    std::string page;
    for (const HostileRow& row : hostileRows()) {
        page += resolverRow(row.pageName, "1 KB", row.pageLink);
    }
    // A line feed written as an escape cuts its row in two: neither half is a row.
    page += resolverRow("two%0Alines.txt", "1 KB", "-y");
    return page;
}

std::string fileContent(const std::string& windowsPath) {
    std::ifstream file(emu::control::hostPath(windowsPath), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class HostileRowsTest : public HostileResolverTest {
  protected:
    void tickAllRows() {
        RECT rect{};
        GetWindowRect(resultList(), &rect);
        emu::control::userClick({rect.left + 60, rect.bottom - 10},
                                emu::control::MouseButton::Right);
        settle();
        ASSERT_TRUE(emu::control::chooseMenuItem(cp936("全选")));
        settle();
    }
    void pressDownload() {
        const HWND button = FindWindowExA(mainWindow(), nullptr, "Button", nullptr);
        RECT rect{};
        GetWindowRect(button, &rect);
        emu::control::userClick({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        settleLong();
    }
};

// What the stand-in notes of its command line, the way it writes it down.
std::string receivedRecord(const std::vector<std::string>& arguments) {
    return standin::describeArguments(arguments);
}

TEST_F(HostileRowsTest, EveryRowReachesTheDownloadManagerAsExactlyOneLinkAndOneName) {
    standin::installDownloadManager(kDownloaderPath);
    serve([] {
        ResolverReply reply;
        reply.nextPiece = pageOf(hostilePage());
        return reply;
    });
    startQuietly();
    emu::control::copyText(copiedLink(kHostileShare));
    settleLong();
    Rows expected;
    for (const HostileRow& row : hostileRows()) {
        expected.push_back({row.listedLink, row.listedName, "1 KB"});
    }
    ASSERT_EQ(rows(), expected);

    tickAllRows();
    pressDownload();
    std::vector<std::string> records;
    for (const HostileRow& row : hostileRows()) {
        if (row.receivedLink.empty()) {
            continue;
        }
        const std::vector<std::string> arguments{
            kDownloaderPath, "/d", cp936(row.receivedLink), "/n", "/f", cp936(row.receivedName)};
        const std::string stored = std::string(standin::kRecordsFolder) + "\\" +
                                   standin::requestFrom(arguments).fileName + ".received";
        EXPECT_EQ(fileContent(stored), receivedRecord(arguments)) << row.pageName;
        records.push_back(
            std::filesystem::path(emu::control::hostPath(stored)).filename().string());
    }
    // Nothing else was started: one record per row with a web link and no other.
    std::vector<std::string> found;
    for (const auto& entry :
         std::filesystem::directory_iterator(emu::control::hostPath(standin::kRecordsFolder))) {
        if (entry.path().extension() == ".received") {
            found.push_back(entry.path().filename().string());
        }
    }
    std::sort(found.begin(), found.end());
    std::sort(records.begin(), records.end());
    EXPECT_EQ(found, records);
    EXPECT_TRUE(running());
}

}  // namespace
