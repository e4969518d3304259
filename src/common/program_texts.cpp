// Compiled with code page 936 as the execution character set: each literal below becomes the
// code page 936 bytes of its UTF-8 text.
#include "common/program_texts.h"

namespace lornette::programTexts {

const char kNoticeTitle[] = "信息：";
const char kPathUnreadableNotice[] = "尚未安装IDM或读取IDM目录失败";
const char kPathFoundNotice[] = "检测到IDM目录为：";
const char kNotInstalledNotice[] = "尚未安装IDM";

const char kDownloadButton[] = "下载";
const char kFileNameColumn[] = "文件名";
const char kSizeColumn[] = "大小";

const char kTrayMenu[] = "菜单";
const char kShowItem[] = "显示";
const char kCloseItem[] = "关闭";
const char kListMenu[] = "菜单二";
const char kTickAllItem[] = "全选";
const char kUntickAllItem[] = "反选";

const char kDetailsButtonTitle[] = "<< 隐藏细节";
const char kResolverRowPattern[] =
    "<td>(.*?)</td><td>(.*?)</td><td><a target=\".*?\" href=\"(.*?)\">点我下载</a>";
const char kDoubleQuoteMarker[] = "#引号";

}  // namespace lornette::programTexts
