#pragma once
#include <filesystem>

namespace tq {

// The standard folders of the application. Each is settable (the shell parses --install,
// --storage and --documents; tests point them at temporary folders); an unset folder takes
// its default on first use.
class Folders {
public:
    // Where the content folders "resource" and "extern_resource" lie: $TQ_INSTALL_DIR when
    // set, else share/tallyquest above the executable's folder when the application is
    // installed there, else the folder above the executable's (the build's app/ tree).
    static std::filesystem::path install();
    static void setInstall(std::filesystem::path dir);

    // The application's private storage: $XDG_DATA_HOME/tallyquest (~/.local/share/tallyquest).
    static std::filesystem::path storage();
    static void setStorage(std::filesystem::path dir);

    // Where the application keeps its log: $XDG_STATE_HOME/tallyquest (~/.local/state/tallyquest).
    static std::filesystem::path state();

    // The user's documents folder: XDG_DOCUMENTS_DIR from the user-dirs file, else ~/Documents.
    static std::filesystem::path documents();
    static void setDocuments(std::filesystem::path dir);

    // The user's home folder.
    static std::filesystem::path user();
    static void setUser(std::filesystem::path dir);

    // XDG_DESKTOP_DIR from the user-dirs file, else ~/Desktop.
    static std::filesystem::path desktop();
    static void setDesktop(std::filesystem::path dir);

    // Forgets every folder set so far, so each takes its default again (tests).
    static void reset();
};

}  // namespace tq
