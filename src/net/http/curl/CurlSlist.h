#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

namespace CurlQuarn {

/// Owns a libcurl string list.
class CurlSlist {
public:
    explicit CurlSlist(curl_slist* list = nullptr) : m_list(list, curl_slist_free_all) {}

    void Append(const std::string& text) {
        curl_slist* head = curl_slist_append(Raw(), text.c_str());
        if (!head) throw std::bad_alloc();
        if (!m_list) m_list.reset(head);
    }

    std::vector<std::string> GetStrings() const {
        std::vector<std::string> texts;
        for (const curl_slist* item = Raw(); item; item = item->next) texts.emplace_back(item->data);
        return texts;
    }

    void Dispose() { m_list.reset(); }
    curl_slist* Raw() const { return m_list.get(); }

private:
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> m_list;
};

} // namespace CurlQuarn
