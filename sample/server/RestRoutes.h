#pragma once

namespace Sample {

class SampleServer;

/// Adds the REST services, each under its server tag. All take and give messages.
///
///     POST /dir/world/         kelvanor.dir.ReqDir                 the one world and its addresses
///     POST /passport/signup/   kelvanor.passport.ApiEntrySignup    a new guest, with a generated password
///     POST /passport/auth/     kelvanor.passport.ApiEntryAuth      a token for that guest
///     POST /game/login/        ApiPlayerLogin                      these three need the token
///     POST /game/heartbeat/    ApiHeartbeat
///     GET  /game/online/       ApiOnlineStatistics
///
/// A refusal is an HTTP error with the body {"error": {"code": 4, "msg": "..."}}.
void AddRestRoutes(SampleServer& server);

} // namespace Sample
