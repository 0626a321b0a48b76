/*
 * Tests the push manager in a booted client, with Lua and C++ on one side and a raw TCP peer in
 * the place of the push server. The peer wraps payloads in envelopes and sends them as frames;
 * what the client sends back is decoded from the bytes the peer has received. Message boxes and
 * the reset of the game are caught as store events, so a test can read the text and give the
 * player's answer.
 */
#include "core/time/Timer.h"
#include "net/push/PushClient.h"
#include "net/push/PushManager.h"
#include "proto/schemas/push.pb.h"
#include "support/ClientTest.h"
#include "support/common/RawPeer.h"

namespace {

using namespace Engine;
using namespace testing;
using namespace VEXA::Network;
using namespace VEXA::Proto;
using VEXA::Proto::Message;
using VEXA::Utility::Timer;

// The time serves as a serial number by which a test recognises the message.
TestPush News(std::uint64_t number) {
    TestPush news;
    news.set_time_ms(number);
    return news;
}

class Push : public ::Test::ClientTest {
protected:
    void SetUp() override {
        // The texts have to be written before Boot. Odd holds a placeholder with a name, which the
        // kick test expects to see unchanged.
        Author("Assets/Data/Localization/localization_en.locale.json",
               R"({"NetworkError_Retry": "Again?", "Ban": "Banned for {0} h", "Odd": "Banned {until} {0}"})");
        Boot();
        manager = PushManager::Instance();
        client = manager->GetComponent<PushClient>();
        client->m_streamTimeout = 0;
        manager->SetPushServerUrl(fmt::format("tcp://127.0.0.1:{}", peer.Port()));
        // The endless heartbeat interval keeps heartbeats out of the sent envelopes, whose number
        // and order the tests rely on. Both kinds of box store their text in shown and their
        // callback in answer.
        RunLua(R"(
            store, push = require("Framework/Store").shared, Host.VEXA.Network.PushManager.Instance
            owner = Host.Engine.SceneObject():AddComponent(Host.VEXA.Utility.DelegatedBehaviour)
            push.m_heartbeatInterval = math.huge
            for _, box in ipairs {"ShowMessageOK", "ShowMessageYesNo"} do
                store.On(box, function(text, callback) shown, answer = box .. ": " .. text, callback end)
            end
            store.On("ResetGame", function() wasReset = true end))");
    }

    void Connect() {
        peer.Listen();
        manager->Connect();
        RunUntil([&] { return peer.Accept(); });
    }

    void Send(Message envelope, int seq) {
        Bytes frame;
        envelope.set_seq(seq);
        PushWire::WriteFrame(envelope, frame);
        peer.Send(frame);
    }

    // An envelope given with its number matches the overload above exactly, so it is not wrapped a
    // second time.
    void Send(const google::protobuf::Message& message, int seq = 0) {
        Send(PushWire::Wrap(message.GetTypeName(), message.SerializeAsString()), seq);
    }

    /// The first `count` envelopes of this connection.
    std::vector<Message> Sent(std::size_t count) {
        std::vector<Message> all;
        // Decodes everything received from the start on each try, with a new reader and an emptied
        // list, so that no envelope is counted twice. The result may hold more than count.
        RunUntil([&] {
            PushWire::FrameReader reader;
            reader.Append(peer.Received());
            all.clear();
            while (auto envelope = reader.Take()) all.push_back(std::move(*envelope));
            return all.size() >= count;
        });
        return all;
    }

    template <class Payload>
    static Payload As(const Message& envelope) {
        Payload payload;
        EXPECT_EQ(envelope.type(), payload.GetTypeName());
        payload.ParseFromString(PushWire::Unwrap(envelope));
        return payload;
    }

    std::string AwaitBox() {
        RunUntil([] { return RunLua("return shown").IsText(); });
        // Clears the text, so that the next call waits for a new box instead of returning this one
        // again.
        return RunLua("local text = shown; shown = nil; return text").To<std::string>();
    }

    ::Test::RawPeer peer;
    Handle<PushManager> manager;
    Handle<PushClient> client;
};

TEST_F(Push, EveryConnectionBeginsWithThePlayerAsBoundThen) {
    // Both kicks are queued before connecting, yet must follow the connect message. Their payloads
    // have 100 and 101 bytes, two of them for tag and length, and only the longer one is
    // compressed. Of the world id just the low 32 bits are sent, which leaves 7.
    RunLua(R"(
        store.SetData("AccountCache", {openId = "me", accessToken = "first"})
        store.SetData("WorldId", (1 << 32) + 7)
        owner:SendPushLua("VEXA.Proto.Kick", {ban_reason = ("x"):rep(98)})
        owner:SendPushMessage(Host.ProtoExtension.FromData("VEXA.Proto.Kick", "\x12\x63" .. ("x"):rep(99))))");
    Connect();
    auto sent = Sent(3);
    EXPECT_EQ(As<CsConnect>(sent[0]).ShortDebugString(), R"(open_id: "me" world_id: 7 access_token: "first")");
    EXPECT_FALSE(sent[1].lz4());
    EXPECT_TRUE(sent[2].lz4());
    EXPECT_EQ(As<Kick>(sent[2]).ban_reason(), std::string(99, 'x'));

    peer.Close();
    // The account changes while no connection is up. The next connect message must carry the new
    // token and no open id, and the message queued meanwhile must come after it.
    RunUntil([&] { return !client->Connected(); });
    RunLua(
        "store.SetData('AccountCache', {accessToken = 'second'}); push:SendLua('VEXA.Proto.TestPush', {time_ms = 1})");
    RunUntil([&] { return peer.Accept(); });
    sent = Sent(2);
    EXPECT_EQ(As<CsConnect>(sent[0]).ShortDebugString(), R"(world_id: 7 access_token: "second")");
    EXPECT_EQ(As<TestPush>(sent[1]).time_ms(), 1u);
}

TEST_F(Push, MessagesAreHandedOnOneAFrameAndAcknowledgedUnlessDamaged) {
    // The assert fails if two messages are handed on in the same frame. The script keeps no
    // reference to its listener, which must survive the garbage collection all the same.
    RunLua(R"(
        heard, frames = {}, {}
        owner:RegisterPushLuaListener("VEXA.Proto.TestPush", function(news)
            assert(not frames[Host.Engine.Time.frameCount])
            frames[Host.Engine.Time.frameCount], heard[#heard + 1] = true, news.time_ms
        end)
        collectgarbage())");
    Connect();
    // Sends numbers 1 to 7. Number 2 repeats the seq 5 of the message just before it, so it is
    // acknowledged again but not heard. Number 4 also has seq 5, but follows a 6 and is heard. Seq
    // 0 and -1 are heard without being acknowledged, and two zeros in a row do not count as a
    // repeat.
    for (std::uint64_t number = 0; const int seq : {5, 5, 6, 5, 0, 0, -1}) Send(News(++number), seq);
    // The payload ends after a field's tag, so it cannot be parsed. This message and the next,
    // whose content does not unpack, must each log an error and stay unacknowledged.
    Send(PushWire::Wrap("VEXA.Proto.TestPush", "\x08"), 7);
    Message bomb = PushWire::Wrap("VEXA.Proto.TestPush", "\xFF\xFF\xFF\x7F\x10x");
    bomb.set_lz4(true);
    Send(bomb, 8);
    // Acknowledged although it has no listener. As it comes last, an acknowledgement of 7 or 8
    // would show up in front of it.
    Send(PushWire::Wrap("Nobody.Listens", "?"), 9);

    std::vector<int> acknowledged;
    // Six envelopes are the connect message and five acknowledgements.
    for (const Message& envelope : Sent(6))
        if (envelope.type() != "VEXA.Proto.CsConnect") acknowledged.push_back(As<MessageAck>(envelope).seq());
    EXPECT_THAT(acknowledged, ElementsAre(5, 5, 6, 5, 9));
    EXPECT_EQ(RunLua("return table.concat(heard, ' ')").AsText(), "1 3 4 5 6 7");
    EXPECT_EQ(log.TakeErrors("|Push]"), 2);
}

TEST_F(Push, ComponentListensByClassUntilItIsCleanedUp) {
    auto& owner = *RunLua("return owner").To<VEXA::Utility::DelegatedBehaviour*>();
    std::vector<std::string> heard;
    const PushManager::MessageListener listener = [&](std::shared_ptr<google::protobuf::Message> message) {
        heard.push_back(message ? message->ShortDebugString() : "none");
    };
    // The error of this listener is logged and must not keep the next one from hearing the
    // message.
    owner.RegisterPushMessageListener<TestPush>([&](auto) { throw std::runtime_error("oops"); });
    owner.RegisterPushMessageListener<TestPush>(listener);
    // For a type that is not known the listener is still called, with a null message.
    owner.RegisterPushMessageListener("Not.Known", listener);
    Connect();
    Send(News(1), 1);
    Send(PushWire::Wrap("Not.Known", ""), 2);
    Sent(3);
    owner.CleanUp();
    Send(News(2), 3);
    // The fourth envelope acknowledges the message sent after CleanUp. It was received, but
    // neither listener may have run again.
    Sent(4);
    EXPECT_THAT(heard, ElementsAre("time_ms: 1", "none"));
    EXPECT_EQ(log.TakeErrors("oops"), 1);
    EXPECT_EQ(log.TakeErrors("unknown message type Not.Known"), 1);
}

TEST_F(Push, HeartbeatCorrectsAClockThatIsOffByMoreThanHalfTheRoundTrip) {
    constexpr std::int64_t Hour = 3'600'000;
    RunLua("push.m_heartbeatInterval = 5");
    Connect();
    EXPECT_GT(As<CsHeartbeat>(Sent(2)[1]).time_ms_client(), 0);
    // The first heartbeat is sent only after a whole interval, not right after connecting.
    EXPECT_GE(Timer::time(), 5);

    // Sets the remote clock to 100 hours, then answers as if the heartbeat had left roundTrip ago.
    // Dividing down to whole hours hides the few milliseconds that pass meanwhile.
    const auto clockAfter = [&](std::int64_t serverTime, std::int64_t roundTrip) {
        ScHeartbeat answer;
        answer.set_time_ms_server(serverTime);
        answer.set_time_ms_client(Timer::UtcMs() - roundTrip);
        Timer::SyncRemoteTime(100 * Hour);
        Send(answer);
        RunUntil([&] { return log.Take("heartbeat ping") > 0; }, {});
        return Timer::remoteUtcMs() / Hour;
    };
    // 103 is 3 hours from the clock, more than half of the 4 hour trip, so the clock becomes 103 +
    // 2 = 105. With 101 the difference is 1 hour and the clock stays.
    EXPECT_EQ(clockAfter(103 * Hour, 4 * Hour), 105);
    EXPECT_EQ(clockAfter(101 * Hour, 4 * Hour), 100);
    // A negative round trip is ignored, however far off the server time is.
    EXPECT_EQ(clockAfter(200 * Hour, -Hour), 100);
    // The distance from this value to the clock does not fit into 64 bits, yet it must still count
    // as far off and be taken over.
    EXPECT_LT(clockAfter(std::numeric_limits<std::int64_t>::min(), Hour), 0);
}

TEST_F(Push, KickStopsTheGameAndTheChannelAndEndsInAReset) {
    for (const auto& [key, text] : {std::pair("Ban", "Banned for 1 h"), std::pair("Odd", "Banned {until} {0}")}) {
        Connect();
        Kick kick;
        kick.set_ban_reason(key);
        // One second short of two hours, shown as 1 because hours are rounded down.
        kick.set_ban_time(7199);
        Send(kick);
        EXPECT_EQ(AwaitBox(), fmt::format("ShowMessageOK: {}", text));
        EXPECT_EQ(Timer::timeScalePercent(), 0);
        EXPECT_FALSE(client->Connected());
        // Longer than the first wait of 1 second, so a reconnect would have shown up in the log.
        Seconds(2);
        EXPECT_EQ(log.Take("reconnecting"), 0);
    }
    RunLua("assert(not wasReset); answer('OK'); assert(wasReset)");
}

TEST_F(Push, PlayerDecidesWhenReconnectingHasFailed) {
    // Nobody listens on the port, so each round is one wait, one failed retry and then the
    // question to the player.
    client->m_maxRetryCount = 1;
    manager->Connect();
    EXPECT_EQ(AwaitBox(), "ShowMessageYesNo: Again?");
    // Only the exact answer YES tries again. The lower case yes below counts as a refusal and
    // resets the game.
    RunLua("answer('YES'); assert(not wasReset)");
    AwaitBox();
    EXPECT_EQ(log.Take("try reconnecting after 1 seconds"), 2);
    EXPECT_EQ(log.TakeErrors("after 1 retries"), 2);
    RunLua("answer('yes'); assert(wasReset)");
}

TEST_F(Push, OnlyATcpAddressWithAPortIsTaken) {
    // The cases lack a port, a tcp scheme or a host, or name a port above 65535.
    for (const char* url : {"tcp://host", "http://host:80", "tcp://:80", "tcp://host:70000", "host:80", ""}) {
        RunLua(fmt::format("push.PushServerUrl = '{}'; push:Connect()", url));
        EXPECT_EQ(log.TakeErrors(fmt::format("invalid url {}", url)), 1) << url;
    }
    // This text is also part of "reconnecting to", so it rules out first attempts and retries
    // alike.
    EXPECT_EQ(log.Take("connecting to"), 0);
}

} // namespace
