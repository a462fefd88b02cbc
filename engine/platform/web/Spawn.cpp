// In the browser no program starts: what would have been handed to the opener goes to the page.
// An address opens in a new tab (window.open, behind the parental gate like on the desktop); a
// file of the data folder is offered as a download (sharing a picture).
#include "engine/platform/Spawn.h"

#include <emscripten.h>

#include <string_view>

namespace engine {
namespace {

EM_JS(int, nivetta_open_address, (const char* address), {
    var tab = window.open(UTF8ToString(address), '_blank');
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});

EM_JS(int, nivetta_download_file, (const char* path), {
    var name = UTF8ToString(path);
    try {
        var bytes = FS.readFile(name);
        var blob = new Blob([bytes], {type : name.endsWith('.png') ? 'image/png' : 'application/octet-stream'});
        var link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = name.substring(name.lastIndexOf('/') + 1);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

bool SpawnDetached(const std::string&, const std::vector<std::string>& arguments, std::string* error) {
    if (arguments.empty()) {
        if (error) *error = "nothing to open";
        return false;
    }
    const std::string& target = arguments.front();
    const bool isFile = !target.empty() && target.front() == '/';
    if ((isFile ? nivetta_download_file(target.c_str()) : nivetta_open_address(target.c_str())) != 0) return true;
    if (error) *error = isFile ? "the browser could not offer the file" : "the browser blocked the new tab";
    return false;
}

}  // namespace engine
