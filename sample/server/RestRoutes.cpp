/*
 * Answers the sample's directory, passport and game calls. A request enters through the closure
 * that Serving makes, which runs one answer function. That function reads what it needs from the
 * request, asks the SampleServer's accounts or push channel where it has to, and returns a reply
 * that Write wraps in an envelope. A Refusal thrown on the way ends up in the same closure, which
 * turns it into a JSON error. The answer functions keep no state of their own; what lasts between
 * calls lies in the SampleServer.
 */
#include "server/RestRoutes.h"

#include "engine/base/Error.h"
#include "engine/base/io/Documents.h"
#include "engine/base/io/Lz4.h"
#include "engine/base/types/Convert.h"
#include "net/listener/HttpListener.h"
#include "net/rest/RestWire.h"
#include "proto/MessageParser.h"
#include "proto/schemas/dir.pb.h"
#include "proto/schemas/error.pb.h"
#include "proto/schemas/login.pb.h"
#include "proto/schemas/passport.pb.h"
#include "proto/schemas/rest.pb.h"
#include "server/SampleServer.h"

namespace Sample {
namespace {

using namespace Engine;
using namespace kelvanor::passport;
using namespace VEXA::Network::Rest;
using httplib::Request;
using httplib::Response;

constexpr int BadRequest = 400;
constexpr int Unauthorized = 401;
constexpr std::uint32_t HeartbeatSeconds = 30;

// Carries the HTTP status and the service's error code separately, because one does not follow
// from the other: an unreadable body and an unknown world are both 400, each with a code of its
// own.
struct Refusal : Error {
    Refusal(int httpStatus, int errorCode, const std::string& why) : Error(why), status(httpStatus), code(errorCode) {}

    int status;
    int code;
};

// The try spans the whole function, so an Error from unpacking and one from parsing both reach the
// client as a 400 with the original text.
template <class Asked>
Asked Read(const Request& request) try {
    // Requests mark compression by their content type, whereas replies mark it by Content-Encoding
    // (see Write).
    const bool isCompressed = request.get_header_value("Content-Type") == RestWire::CompressedMessageType;
    Asked asked;
    VEXA::Proto::ParseMessage(asked, RestWire::PlainBody(request.body, isCompressed));
    return asked;
} catch (const Error& failure) {
    throw Refusal(BadRequest, Error_ParsePbError, failure.what());
}

void Write(const google::protobuf::Message& reply, Response& response) {
    VEXA::Proto::RestfulResponse envelope;
    envelope.set_type(VEXA::Proto::ResponseType_Message);
    // Serialised protobuf does not say which message it holds, so the type name has to travel
    // beside the bytes.
    envelope.mutable_message()->set_type(reply.GetTypeName());
    envelope.mutable_message()->set_data(reply.SerializeAsString());

    const Bytes body = envelope.SerializeAsString();
    // The size before compression decides, and a body of exactly the threshold goes out plain. The
    // header and the compression hang on this one flag, so they cannot disagree.
    const bool isCompressed = body.size() > RestWire::CompressThreshold;
    if (isCompressed) response.set_header("Content-Encoding", RestWire::CompressedEncoding);
    response.set_content(isCompressed ? Lz4::Compress(body) : body, RestWire::MessageType);
}

// The closure copies the function pointer but only refers to the server, which must therefore
// outlive every call to the handler. Reply is deduced from the function passed in.
template <class Reply>
httplib::Server::Handler Serving(SampleServer& server, Reply (*answer)(SampleServer&, const Request&)) {
    return [&server, answer](const Request& request, Response& response) {
        try {
            // The answer is complete before Write touches the response, so a refusal never leaves
            // half a message behind. Exceptions other than Refusal leave this closure.
            Write(answer(server, request), response);
        } catch (const Refusal& refusal) {
            const ValueMap error{{"code", refusal.code}, {"msg", refusal.what()}};
            response.status = refusal.status;
            response.set_content(Documents::ToJson(ValueMap{{"error", error}}), RestWire::JsonType);
        }
    };
}

/// The open id of the player whose token the request bears.
std::string Authorise(SampleServer& server, const Request& request) {
    // The space belongs to the prefix: "Token abc" leaves "abc" to check. An absent header reads
    // as an empty string, which fails the prefix test and so gives the 401.
    constexpr std::string_view Scheme = "Token ";
    const std::string authorization = request.get_header_value("Authorization");
    const std::string openId = request.get_header_value("OpenId");
    if (!authorization.starts_with(Scheme) || !server.accounts.IsTokenOf(openId, authorization.substr(Scheme.size())))
        throw Refusal(Unauthorized, Error_TokenVerifyFailed, "the token is not valid");
    // Compared as text, so with a WorldId of 1 the header "1" passes, while "01" or none at all is
    // refused.
    if (request.get_header_value("WorldId") != std::to_string(WorldId))
        throw Refusal(BadRequest, Error_ParamInvalid, "there is no such world");
    return openId;
}

// The request's content is not used, but reading it still refuses a malformed body.
kelvanor::dir::ReqDir::result FindWorld(SampleServer& server, const Request& request) {
    Read<kelvanor::dir::ReqDir>(request); // every version and device gets the same world
    kelvanor::dir::ReqDir::result result;
    result.mutable_dir_stat()->set_stat(ServerStatus_Normal);
    kelvanor::dir::WorldInfo& world = *result.mutable_dir_world()->mutable_world_info();
    world.set_world_id(WorldId);
    world.set_world_name("Loopback");
    world.set_passport_url(server.Url("/passport"));
    world.set_game_url(server.Url("/game"));
    world.set_push_url(server.push.Url());
    return result;
}

ApiEntrySignup::post::res SignUp(SampleServer& server, const Request& request) {
    if (Read<ApiEntrySignup::post::req>(request).entry_type() != ENTRY_TYPE_GUEST)
        throw Refusal(BadRequest, PASSPORT_ERROR_CODE_PASSPORT_ENTRY_TYPE_NOT_SUPPORT, "only guests can sign up");
    const Accounts::Guest guest = server.accounts.SignUp();
    ApiEntrySignup::post::res result;
    result.set_passport_id(guest.openId);
    result.set_entry_type(ENTRY_TYPE_GUEST);
    result.set_entry_id(guest.entryId);
    result.set_password_type(PASSWORD_TYPE_ENTRY_PASSWORD);
    result.set_password(guest.password);
    return result;
}

ApiEntryAuth::post::res SignIn(SampleServer& server, const Request& request) {
    const auto asked = Read<ApiEntryAuth::post::req>(request);
    const auto granted = server.accounts.SignIn(asked.entry_id(), asked.password());
    // One refusal covers the entry and the password, so the reply does not tell which was wrong.
    if (!granted)
        throw Refusal(Unauthorized, PASSPORT_ERROR_CODE_PASSPORT_ENTRY_PASSWORD_NOT_MATCH, "wrong entry or password");
    const auto& [accessToken, openId] = *granted;
    ApiEntryAuth::post::res result;
    Token& token = *result.mutable_token();
    token.set_token(accessToken);
    token.set_open_id(openId);
    // The open id doubles as the passport id here, as it does in SignUp.
    token.set_passport_id(openId);
    token.set_entry_type(ENTRY_TYPE_GUEST);
    token.set_entry_id(asked.entry_id());
    return result;
}

ApiPlayerLogin::result LogIn(SampleServer& server, const Request& request) {
    const std::string openId = Authorise(server, request);
    Read<ApiPlayerLogin>(request); // nothing is saved, so every login finds a new player
    ApiPlayerLogin::result result;
    result.mutable_player_info()->set_player_id(openId);
    result.mutable_player_info()->mutable_profile()->set_name("Wanderer");
    result.set_heartbeat_interval_sec(HeartbeatSeconds);
    return result;
}

ApiHeartbeat::result Beat(SampleServer& server, const Request& request) {
    // Comes before the body is read, so a bad token gives a 401 even when the body is malformed
    // too. The open id it returns is not needed.
    Authorise(server, request);
    ApiHeartbeat::result result;
    // The client's own time goes back unchanged beside the server's, so one reply holds both
    // clocks.
    result.set_client_time_ms(Read<ApiHeartbeat>(request).client_time_ms());
    result.set_server_time_ms(UtcMs());
    result.set_heartbeat_interval_sec(HeartbeatSeconds);
    return result;
}

ApiOnlineStatistics::result CountOnline(SampleServer& server, const Request& request) {
    Authorise(server, request);
    ApiOnlineStatistics::result result;
    result.set_current_total_online(static_cast<std::uint32_t>(server.push.OnlineCount()));
    return result;
}

} // namespace

void AddRestRoutes(SampleServer& server) {
    server.Http()
        .Post("/dir/world/", Serving(server, FindWorld))
        .Post("/passport/signup/", Serving(server, SignUp))
        .Post("/passport/auth/", Serving(server, SignIn))
        .Post("/game/login/", Serving(server, LogIn))
        .Post("/game/heartbeat/", Serving(server, Beat))
        .Get("/game/online/", Serving(server, CountOnline));
}

} // namespace Sample
