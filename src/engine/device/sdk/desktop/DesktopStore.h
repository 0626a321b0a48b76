#pragma once

#include <map>
#include <optional>
#include <string>

namespace Engine {

template <class T>
class Type;

/// Stands in for the Android side's purchase class. Its answers are JSON objects that quote the request's text:
/// a receipt has "transactionId" and "request", a refusal "error" and "request".
class DesktopStore {
public:
    bool grantsPurchases = false;

    /// The answer to a query for products, which fails while there is none.
    std::optional<std::string> products;
    std::string activityInfo = "{}";

    void RequestProducts(const std::string& request) const;
    void RequestActivityInfo() const;
    void Purchase(const std::string& request);

    /// Sends the receipt of every purchase that has not been finished again.
    void Refresh() const;

    /// Takes a receipt, or any JSON object with its "transactionId".
    void Finish(std::string_view receipt);

    static void Describe(Type<DesktopStore>& type);

private:
    std::map<int, std::string> m_unfinished;
    int m_lastTransaction = 0;
};

} // namespace Engine
