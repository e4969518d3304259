#include "download_manager_standin/download_manager_standin.h"

#include <cstdint>
#include <vector>

#include "download_manager_standin/standin_request.h"
#include "download_manager_standin/standin_windows.h"
#include "http/http_request.h"
#include "platform/win32.h"

namespace standin {

namespace {

struct DownloadJob {
    std::string url;
    std::string targetPath;
    HWND dialog = nullptr;
};

bool writeFile(const std::string& path, const void* data, std::size_t size) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr);
    CloseHandle(file);
    return wrote != FALSE && written == size;
}

DWORD WINAPI download(LPVOID parameter) {
    const auto& job = *static_cast<const DownloadJob*>(parameter);
    lornette::HttpRequestOptions options;
    options.url = job.url;
    std::int32_t status = 0;
    options.status = &status;
    const std::vector<std::uint8_t> body = lornette::HttpRequest(options);
    const bool succeeded =
        status >= 200 && status < 300 && writeFile(job.targetPath, body.data(), body.size());
    PostMessageA(job.dialog, kDownloadFinished, succeeded ? TRUE : FALSE, 0);
    return 0;
}

HWND topLevelOf(HWND window) {
    while (const HWND parent = GetParent(window)) {
        window = parent;
    }
    return window;
}

}  // namespace

int downloadManagerMain() {
    const std::vector<std::string> arguments = commandLineArguments();
    const DownloadRequest request = requestFrom(arguments);
    const std::string target = std::string(kDownloadsFolder) + "\\" + request.fileName;
    const std::string record = describeArguments(arguments);
    writeFile(target + ".received", record.data(), record.size());
    if (request.url.empty()) {
        return 1;
    }
    DownloadJob job{request.url, target, showDetailsDialog(request.url, request.fileName)};
    if (job.dialog == nullptr) {
        return 1;
    }
    const HANDLE worker = CreateThread(nullptr, 0, download, &job, 0, nullptr);
    if (worker == nullptr) {
        return 1;
    }
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Every window of the program is a dialog or a control of one.
        if (message.hwnd == nullptr || !IsDialogMessageA(topLevelOf(message.hwnd), &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);
    return static_cast<int>(message.wParam);
}

}  // namespace standin
