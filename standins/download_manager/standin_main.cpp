#include "standins/download_manager/download_manager_standin.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/http_request.h"
#include "platform/win32.h"
#include "standins/download_manager/standin_clicks.h"
#include "standins/download_manager/standin_files.h"
#include "standins/download_manager/standin_folder.h"
#include "standins/download_manager/standin_request.h"
#include "standins/download_manager/standin_session.h"
#include "standins/download_manager/standin_starts.h"

namespace standin {

namespace {

struct DownloadJob {
    std::string url;
    std::string targetPath;
    std::atomic<bool> succeeded{false};  // read once the worker has ended
};
using SharedJob = std::shared_ptr<DownloadJob>;

// The worker holds the job as long as it runs, as the main thread does: neither has to outlive
// the other.
DWORD WINAPI download(LPVOID parameter) {
    const std::unique_ptr<SharedJob> held(static_cast<SharedJob*>(parameter));
    DownloadJob& job = **held;
    lornette::HttpRequestOptions options;
    options.url = job.url;
    std::int32_t status = 0;
    options.status = &status;
    const std::vector<std::uint8_t> body = lornette::HttpRequest(options);
    const std::string_view bytes(reinterpret_cast<const char*>(body.data()), body.size());
    job.succeeded = status >= 200 && status < 300 && writeFile(job.targetPath, bytes);
    return 0;
}

KernelHandleOwner startWorker(const SharedJob& job) {
    auto held = std::make_unique<SharedJob>(job);
    KernelHandleOwner worker(CreateThread(nullptr, 0, download, held.get(), 0, nullptr));
    if (worker) {
        held.release();  // the worker's now
    }
    return worker;
}

HWND topLevelOf(HWND window) {
    while (const HWND parent = GetParent(window)) {
        window = parent;
    }
    return window;
}

void dispatch(MSG& message) {
    // Every window of the program is a dialog or a control of one.
    if (message.hwnd == nullptr || !IsDialogMessageA(topLevelOf(message.hwnd), &message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Handles the thread's messages, noting every click before anything else sees it, and tells the
// session when the worker has ended; returns the code the quit message carries. The worker has
// ended when it returns.
int runUntilQuit(HANDLE worker, const DownloadJob& job, Session& session, ClickRecord& clicks) {
    bool downloading = true;
    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjects(downloading ? 1 : 0, &worker, FALSE,
                                                     session.millisecondsUntilBox(), QS_ALLINPUT);
        if (woke == WAIT_FAILED) {
            WaitForSingleObject(worker, INFINITE);
            return 1;
        }
        if (downloading && woke == WAIT_OBJECT_0) {
            downloading = false;
            session.downloadEnded(job.succeeded);
        }
        session.showBoxIfDue();
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                if (downloading) {
                    WaitForSingleObject(worker, INFINITE);
                }
                return static_cast<int>(message.wParam);
            }
            clicks.note(message);
            dispatch(message);
        }
    }
}

}  // namespace

int downloadManagerMain() {
    const std::vector<std::string> arguments = commandLineArguments();
    const std::optional<std::string> downloads = downloadsFolder();
    if (!downloads) {
        return 1;
    }
    const std::optional<std::string> records = recordsFolder();
    if (!records) {
        return 1;
    }
    const DownloadRequest request = requestFrom(arguments);
    const std::string target = *downloads + "\\" + request.fileName;
    const std::string recordPath = *records + "\\" + request.fileName;
    const std::string record = describeArguments(arguments);
    writeFile(recordPath + ".received", record);
    const int startNumber = recordStart(*records, record);
    if (request.url.empty()) {
        return 1;
    }
    ClickRecord clicks(recordPath + ".clicks");
    Session session(request.url, request.fileName, startNumber);
    if (!session.showDetails()) {
        return 1;
    }
    const auto job = std::make_shared<DownloadJob>();
    job->url = request.url;
    job->targetPath = target;
    const KernelHandleOwner worker = startWorker(job);
    if (!worker) {
        return 1;
    }
    return runUntilQuit(worker.get(), *job, session, clicks);
}

}  // namespace standin
