#pragma once
#include <map>
#include <optional>
#include <string>

// One content item of the catalog: the module to launch and how.
class CnttData {
public:
    using Params = std::map<std::string, std::string>;

    std::string btnNm;        // one of DataMngr::BTNNAME_*
    std::string link;         // "/..." under the content folder the type selects
    std::string playtimeLbl;  // shown beside the button where the page has a field for it
    std::optional<Params> params;  // the item's own launch parameters
    std::string cnttTp;       // one of DataMngr::CNTTTP_*
    std::string vimeoId;      // declared; nothing sets or reads it
};
