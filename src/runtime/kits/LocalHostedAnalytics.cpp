/*
 * Turns each analytics call into one line of text and records it. The logging methods gather their
 * values into a map, LineOf joins these to a kind and a name, and Write keeps the line in memory
 * and appends it to the file. Start writes a line of its own, but the other methods do not wait
 * for it.
 */
#include "runtime/kits/LocalHostedAnalytics.h"

#include <filesystem>
#include <fstream>

#include "runtime/engine/Backend.h"

namespace kelvos::kits {

namespace {

// "name" then tab-separated key=value pairs, with tabs and line breaks in the texts escaped.
std::string LineOf(std::string_view kind, const std::string& name, const IHostedAnalytics::Texts* values) {
    // Backslashes are doubled first. Done last, that step would also double the ones that the tab
    // and line break replacements have just put in, and the text could not be read back.
    const auto escape = [](std::string_view text) {
        return Text::Replace(Text::Replace(Text::Replace(std::string(text), "\\", "\\\\"), "\t", "\\t"), "\n", "\\n");
    };
    std::string line = Concat(kind, "\t", escape(name));
    if (values) {
        for (const auto& [key, value] : *values) {
            line += Concat("\t", escape(key), "=", escape(value));
        }
    }
    return line;
}

}  // namespace

LocalHostedAnalytics::LocalHostedAnalytics(std::string filePath, size_t capBytes)
    : filePath(std::move(filePath)), capBytes(capBytes) {}

void LocalHostedAnalytics::Start(int64_t applicationNumber, const std::string&, const Config& config) {
    started = true;
    Write(LineOf("start", std::to_string(applicationNumber), nullptr) + "\tuser=" + config.userId +
          "\tversion=" + config.appVersion);
}

std::optional<IHostedAnalytics::Texts> LocalHostedAnalytics::DeviceInformation() const {
    return Texts{{DEVICE_NAME, "desktop"},
                 {OPERATING_SYSTEM, "linux"},
                 {SCREEN_DENSITY, "96"},
                 {SCREEN_WIDTH, std::to_string(engine::Screen::Width())},
                 {SCREEN_HEIGHT, std::to_string(engine::Screen::Height())}};
}

void LocalHostedAnalytics::UpdateUserProperties(const Texts& properties) {
    Write(LineOf("properties", "", &properties));
}

void LocalHostedAnalytics::LogEvent(const std::string& name, const Texts* payload) {
    Write(LineOf("event", name, payload));
}

void LocalHostedAnalytics::LogPurchase(const std::string& itemId, const std::string& currency, double cost,
                                       int32_t quantity) {
    const Texts values = {{"currency", currency}, {"cost", fmt::format("{}", cost)}, {"quantity", Concat(quantity)}};
    Write(LineOf("purchase", itemId, &values));
}

void LocalHostedAnalytics::LogCurrencyGiven(const std::string& currency, int32_t amount) {
    const Texts values = {{"amount", Concat(amount)}};
    Write(LineOf("currency_given", currency, &values));
}

void LocalHostedAnalytics::LogStorePurchase(const std::string& productId, double localCost,
                                            const std::string& localCurrency, const std::string& receipt,
                                            const std::string& receiptSignature, const Texts* rewards) {
    Texts values = {{"cost", fmt::format("{}", localCost)},
                    {"currency", localCurrency},
                    {"receipt", receipt},
                    {"signature", receiptSignature}};
    // The prefix keeps rewards apart from the purchase's own values: a reward called "currency"
    // becomes "reward.currency" and leaves the currency that was paid untouched.
    if (rewards) {
        for (const auto& [key, value] : *rewards) {
            values[Concat("reward.", key)] = value;
        }
    }
    Write(LineOf("store_purchase", productId, &values));
}

void LocalHostedAnalytics::Write(std::string line) {
    // The copy in memory is taken before the line break is added, and also when there is no file.
    lines.push_back(line);
    if (filePath.empty()) {
        return;
    }
    line += "\n";
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(filePath, error);
    // The new line counts towards the cap: with a cap of 100 bytes and 90 in the file, a line of
    // 10 still fits and one of 11 moves the file aside, replacing the older one. A missing file
    // sets the error and skips this. A line longer than the cap is still written whole.
    if (!error && size + line.size() > capBytes) {
        std::filesystem::rename(filePath, filePath + ".1", error);
    }
    // Appending creates the file if it is missing or has just been moved aside.
    std::ofstream(filePath, std::ios::app | std::ios::binary) << line;
}

}  // namespace kelvos::kits
