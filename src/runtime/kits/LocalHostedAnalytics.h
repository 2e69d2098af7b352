#pragma once

#include "runtime/kits/IHostedAnalytics.h"

namespace kelvos::kits {

// With no hosted service at hand, the events and the player's properties are written, one a line, to a file of
// the data folder, where the player or an operator can read what would have been sent. The file makes way for
// a new one when it is full, keeping one older file.
class LocalHostedAnalytics final : public Object, public virtual IHostedAnalytics {
public:
    static constexpr size_t CAP_BYTES = 1 << 20;

    // With an empty path nothing is written, and the lines are only kept in memory.
    explicit LocalHostedAnalytics(std::string filePath, size_t capBytes = CAP_BYTES);

    void Start(int64_t applicationNumber, const std::string& key, const Config& config) override;
    bool IsInitialized() const override { return started; }
    std::optional<Texts> DeviceInformation() const override;
    void UpdateUserProperties(const Texts& properties) override;
    void LogEvent(const std::string& name, const Texts* payload) override;
    void LogPurchase(const std::string& itemId, const std::string& currency, double cost, int32_t quantity) override;
    void LogCurrencyGiven(const std::string& currency, int32_t amount) override;
    void LogStorePurchase(const std::string& productId, double localCost, const std::string& localCurrency,
                          const std::string& receipt, const std::string& receiptSignature,
                          const Texts* rewards) override;
    std::string UserIdPropertyKey() const override { return "userId"; }
    std::string ReservedEventPrefix() const override { return "engage."; }
    std::string PushToken() const override { return {}; }

    // Every line written since the kit was made.
    const std::vector<std::string>& Lines() const { return lines; }

private:
    void Write(std::string line);

    std::string filePath;
    size_t capBytes;
    bool started = false;
    std::vector<std::string> lines;
};

}  // namespace kelvos::kits
