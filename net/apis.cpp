/*
 * Finds the constant's name for a message code. The names sit in a read-only table ordered by
 * code; the compiler checks that order, and NameOf relies on it for its binary search. Nothing
 * here changes at run time, so lookups need no setup and no particular order of calls.
 */
#include "net/apis.h"

#include <algorithm>
#include <array>
#include <utility>

namespace fg {
namespace {

// Builds one table entry from a single identifier, so a code and its text cannot drift apart:
// FG_CODE(head) becomes the pair 48 and "head". A renamed constant stops the build until its entry
// follows. The array takes its size from the list, so a new code needs only its own entry, placed
// by value and not by topic.
#define FG_CODE(name) \
  std::pair<int32_t, std::string_view> { APIS::name, #name }
// Sorted by code.
constexpr std::array kCodeNames{FG_CODE(CLOSE_RESPONSE),
                                FG_CODE(LOGIN_REQUEST),
                                FG_CODE(LOGIN_RESPONSE),
                                FG_CODE(JOIN_ROOM_REQUEST),
                                FG_CODE(JOIN_ROOM_RESPONSE),
                                FG_CODE(CREATEROOM_REQUEST),
                                FG_CODE(CREATEROOM_RESPONSE),
                                FG_CODE(STARTGAME_RESPONSE_NOTICE),
                                FG_CODE(OUT_ROOM_REQUEST),
                                FG_CODE(OUT_ROOM_RESPONSE),
                                FG_CODE(OFFLINE_NOTICE),
                                FG_CODE(head),
                                FG_CODE(headRESPONSE),
                                FG_CODE(MicInput_Request),
                                FG_CODE(MicInput_Response),
                                FG_CODE(LoginChat_Request),
                                FG_CODE(MessageBox_Request),
                                FG_CODE(MessageBox_Notice),
                                FG_CODE(DISSOLIVE_ROOM_REQUEST),
                                FG_CODE(DISSOLIVE_ROOM_RESPONSE),
                                FG_CODE(BACK_LOGIN_REQUEST),
                                FG_CODE(BACK_LOGIN_RESPONSE),
                                FG_CODE(RETURN_ONLINE_RESPONSE),
                                FG_CODE(REQUEST_CURRENT_DATA),
                                FG_CODE(ONLINE_NOTICE),
                                FG_CODE(ZHANJI_REPOTER_REQUEST),
                                FG_CODE(ZHANJI_REPORTER_REPONSE),
                                FG_CODE(ZHANJI_DETAIL_REPORTER_REPONSE),
                                FG_CODE(ZHANJI_SEARCH_REQUEST),
                                FG_CODE(GAME_BACK_PLAY_REQUEST),
                                FG_CODE(GAME_BACK_PLAY_RESPONSE),
                                FG_CODE(HOST_UPDATEDRAW_RESPONSE),
                                FG_CODE(RETURN_INFO_RESPONSE),
                                FG_CODE(CHUPAI_REQUEST),
                                FG_CODE(CHUPAI_RESPONSE),
                                FG_CODE(PICKCARD_RESPONSE),
                                FG_CODE(PENGPAI_REQUEST),
                                FG_CODE(PENGPAI_RESPONSE),
                                FG_CODE(GANGPAI_REQUEST),
                                FG_CODE(GANGPAI_RESPONSE),
                                FG_CODE(HUPAI_REQUEST),
                                FG_CODE(HUPAI_RESPONSE),
                                FG_CODE(OTHER_PICKCARD_RESPONSE_NOTICE),
                                FG_CODE(GAVEUP_REQUEST),
                                FG_CODE(Game_FollowBander_Notice),
                                FG_CODE(HUPAIALL_RESPONSE),
                                FG_CODE(JOIN_ROOM_NOICE),
                                FG_CODE(OTHER_GANGPAI_NOICE),
                                FG_CODE(CONTACT_INFO_RESPONSE),
                                FG_CODE(CONTACT_INFO_REQUEST),
                                FG_CODE(GAME_BROADCAST),
                                FG_CODE(TIP_MESSAGE),
                                FG_CODE(OTHER_TELE_LOGIN),
                                FG_CODE(PrepareGame_MSG_REQUEST),
                                FG_CODE(PrepareGame_MSG_RESPONSE),
                                FG_CODE(QUITE_LOGIN),
                                FG_CODE(CARD_CHANGE),
                                FG_CODE(GET_PRIZE),
                                FG_CODE(PRIZE_RESPONSE),
                                FG_CODE(ERROR_RESPONSE)};
#undef FG_CODE

// An entry out of order stops the build here, where the search would otherwise miss codes
// silently. The comparison is strict, so two neighbours with the same code would pass, and NameOf
// would then return the first of them.
static_assert(std::is_sorted(kCodeNames.begin(), kCodeNames.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; }));

}  // namespace

// The view returned for a known code points at a string literal, so it stays valid for the whole
// run and the caller has nothing to free. Code 0 has a name too, so the empty view, and not a zero
// code, marks an unknown one.
std::string_view APIS::NameOf(int32_t code) {
  // Finds the first entry whose code is not below the one asked for. Code 2 lands on its own
  // entry, LOGIN_RESPONSE; code 5 lands on CREATEROOM_REQUEST, which is 9; a negative code lands
  // on the first entry.
  auto it = std::lower_bound(kCodeNames.begin(), kCodeNames.end(), code,
                             [](const auto& entry, int32_t c) { return entry.first < c; });
  // The end test must come first: a code above ERROR_RESPONSE leaves the iterator past the table,
  // where it must not be read. The equality test then turns a near hit, such as 9 for 5, into the
  // empty view.
  return it != kCodeNames.end() && it->first == code ? it->second : std::string_view();
}

}  // namespace fg
