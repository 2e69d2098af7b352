#pragma once

#include "runtime/engine/io/WebTransport.h"

namespace kelvos {

class BILog;
class Serializer;

// One ready post of the analytics log. Every post of one converter shares its header map.
class BILogData final : public Object {
public:
    std::string url;
    std::string postData;
    std::shared_ptr<const engine::HttpHeaders> headers;
};

// Turns one analytics record into the collector's event document: one event for each record, with the blocks
// that say which application, session, player and device it comes from.
class Event2LogCreator final : public Object {
public:
    static constexpr const char* LOGGING_FORMAT_VERSION = "2.0";

    Event2LogCreator(std::string primaryURL, std::string secondaryNoProxyURL);

    void SetURL(std::string primaryURL, std::string secondaryNoProxyURL);
    // Null for a record that becomes no event: a kind that is never sent, or a timing that measured nothing.
    Ref<BILogData> CreateWWWDataFromBILog(const BILog& log);

    int32_t LogSequenceNumber() const { return logSequenceNumber; }

private:
    // Reads a key of the record being converted, unescaped; "u" when the record lacks it, and nothing when it was
    // given as nothing.
    std::optional<std::string> Param(const std::string& key) const;
    void WriteActionProperties(Serializer& event, const std::string& tag) const;
    bool WriteTimingProperties(Serializer& event) const;
    // The blocks are made once, from what is known at the first event, and then kept.
    void SetupSantardizedData();

    std::string primaryURL;
    std::string secondaryNoProxyURL;
    int32_t logSequenceNumber = 0;
    std::shared_ptr<engine::HttpHeaders> headers = std::make_shared<engine::HttpHeaders>();
    std::optional<OrderedMap<std::string, std::string>> app;
    std::optional<OrderedMap<std::string, std::string>> session;
    std::optional<OrderedMap<std::string, std::string>> guest;
    std::optional<OrderedMap<std::string, std::string>> device;
    const OrderedMap<std::string, std::optional<std::string>>* paramDict = nullptr;
};

}  // namespace kelvos
