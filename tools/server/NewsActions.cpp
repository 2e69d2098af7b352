#include "server/Actions.h"
#include "server/Wire.h"

namespace kelvos::server {

namespace {

constexpr size_t MOST_MESSAGES_KEPT = 50;

Document& ListOfModel(Document& model, const char* name) {
    Document& list = model[name];
    if (!list.is_array()) {
        list = Document::array();
    }
    return list;
}

}  // namespace

namespace news_actions {

void GetCommandCenterEntries(ActionCall& call) {
    call.result = Document::array();
    for (const auto& [uid, row] : call.rules.RowsOf("CommandCenterEntries")) {
        call.result.push_back(uid);
    }
}

void GetEventMessages(ActionCall& call) {
    call.result = ListOfModel(call.base.model, "telvaneMessages");
}

void PostEventMessage(Document& model, Document message) {
    Document& messages = ListOfModel(model, "telvaneMessages");
    messages.push_back(std::move(message));
    if (messages.size() > MOST_MESSAGES_KEPT) {
        messages.erase(messages.begin(),
                       messages.begin() + static_cast<ptrdiff_t>(messages.size() - MOST_MESSAGES_KEPT));
    }
}

void ClaimReward(ActionCall& call) {
    const std::string uid = TextIn(call.args, "uid");
    if (TextIn(call.args, "rewardContext").empty()) {
        throw Refusal("a reward of the news feed is claimed from an entry");
    }
    const Document* reward = call.rules.RowOf("LimitedTimeRewards", uid);
    if (!reward || !call.rules.RowOf("RewardData", TextIn(*reward, "rewardData"))) {
        throw Refusal("there is no such reward in the news feed");
    }
    Document& claimed = ListOfModel(call.base.model, "telvaneRewards");
    if (std::ranges::find(claimed, Document(uid)) != claimed.end()) {
        throw Refusal("that reward was claimed already");
    }
    // What the reward brings, the client reports with its currencies.
    claimed.push_back(uid);
}

}  // namespace news_actions

}  // namespace kelvos::server
