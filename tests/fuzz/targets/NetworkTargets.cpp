// What the servers send, down to the payloads as the client's code and the scripts get them.

#include "core/lua/LuaManager.h"
#include "engine/base/io/Lz4.h"
#include "fuzz/targets/Target.h"
#include "net/http/ResponseHead.h"
#include "net/http/curl/CurlEasy.h"
#include "net/push/PushWire.h"
#include "net/rest/RestRequest.h"
#include "proto/MessageRegistry.h"
#include "proto/ProtoExtension.h"
#include "proto/schemas/push.pb.h"
#include "proto/schemas/rest.pb.h"
#include "support/common/SampleMessages.h"

namespace Fuzz {
namespace {

using namespace Engine;
using namespace VEXA::Network;
using Test::ClientRig;
namespace Proto = VEXA::Proto;

/// Of each schema file the message that takes the most bytes once its fields are filled.
std::vector<std::unique_ptr<google::protobuf::Message>> SampleMessages() {
    // A file that declares no messages adds nothing to the list, and of several equally large ones
    // the first stays, because the comparison is strict.
    std::vector<std::unique_ptr<google::protobuf::Message>> messages;
    for (const auto* file : Proto::MessageRegistry::Files()) {
        std::unique_ptr<google::protobuf::Message> largest;
        for (int i = 0; i < file->message_type_count(); ++i) {
            auto message = Proto::MessageRegistry::Create(*file->message_type(i));
            Test::FillMessage(*message, 1, 1);
            if (!largest || message->ByteSizeLong() > largest->ByteSizeLong()) largest = std::move(message);
        }
        if (largest) messages.push_back(std::move(largest));
    }
    return messages;
}

/// Up to the first frame that holds none.
std::vector<Proto::Message> Envelopes(ByteView bytes, std::size_t pieceSize) {
    std::vector<Proto::Message> envelopes;
    PushWire::FrameReader reader;
    // An Engine::Error from the reader ends the loop, yet the envelopes taken before it are kept,
    // since the list stands outside the lambda. A piece size of zero does no harm when there are
    // no bytes, as the loop then does not start.
    Accepts([&] {
        for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
            reader.Append(bytes.substr(at, pieceSize));
            while (auto envelope = reader.Take()) envelopes.push_back(std::move(*envelope));
        }
    });
    return envelopes;
}

bool ReadPush(ClientRig&, ByteView bytes) {
    const std::vector<Proto::Message> envelopes = Envelopes(bytes, bytes.size());
    const auto encoded = &Proto::Message::SerializeAsString;
    // The first reading got the bytes in one piece; this one gets them seven at a time, so frames
    // are cut at odd places. The check stands outside Accepts, so a difference leaves ReadPush as
    // a fault and not as a refusal.
    Require(std::ranges::equal(envelopes, Envelopes(bytes, 7), {}, encoded, encoded),
            "frames read the same however they arrive");
    return !envelopes.empty() && Accepts([&] {
        for (const Proto::Message& envelope : envelopes) {
            const Bytes payload = PushWire::Unwrap(envelope);
            // A type that yields no message skips the JSON alone; the script bridge below gets the
            // payload either way.
            if (const auto message = ProtoExtension::FromData(envelope.type(), payload))
                ProtoExtension::ToJson(*message);
            VEXA::Lua::LuaManager::Instance()->Bridge().ProtobufDecode(envelope.type(), payload);
        }
    });
}

std::vector<Bytes> PushSeeds() {
    std::vector<Bytes> seeds;
    for (const auto& message : SampleMessages())
        PushWire::WriteFrame(PushWire::Wrap(message->GetTypeName(), message->SerializeAsString(), INT_MAX),
                             seeds.emplace_back());
    Bytes compressed;
    PushWire::WriteFrame(PushWire::Wrap("VEXA.Proto.TestPush", "\x08\x01", 0), compressed);
    // Two frames with two zero bytes between them, so that one seed carries the reader beyond its
    // first frame.
    seeds.push_back(compressed + Bytes(2, '\0') + compressed);
    return seeds;
}

constexpr ByteView EndOfHead = "\r\n\r\n";

void ReadFailure(const CurlQuarn::CurlEasy& transfer) {
    const auto error = Rest::RestErrorFactory::Create(transfer.status, transfer.inData, std::nullopt, transfer.uri);
    // Called outside Accepts, so an Engine::Error here refuses the whole input, while the two
    // calls below may each fail without keeping the other from its turn.
    error->LuaErrorRaw();
    Accepts([&] { error->ErrorRaw(); });
    Accepts([&] { error->ErrorListRaw(); });
}

void ReadSuccess(const CurlQuarn::CurlEasy& transfer) {
    const Rest::RestResponse response(transfer, std::nullopt);
    Accepts([&] { response.ToHashTable(); });
    response.ToLuaTable();
    // Thrown last, so both conversions also meet an envelope that is not well formed. ReadRest
    // catches it and reports a refusal.
    if (!response.IsWellFormed()) throw Error("the envelope does not decode");
}

/// The bytes are an HTTP answer. It is logged in full, and then read as its status demands.
bool ReadRest(ClientRig&, ByteView bytes) {
    const std::size_t headSize = bytes.find(EndOfHead);
    return headSize != bytes.npos && Accepts([&] {
               const auto head = CurlQuarn::ResponseHead::Parse(bytes.substr(0, headSize));
               CurlQuarn::CurlEasy transfer;
               transfer.status = head.status;
               transfer.inHeader = head.headers;
               // For a bare "HTTP/1.1 200 OK" the head ends at byte 15 and the body starts at 19;
               // with nothing behind the blank line the body is empty.
               transfer.inData = bytes.substr(headSize + EndOfHead.size());
               transfer.debug = true;
               transfer.decoder = std::make_shared<Rest::RestRequest>("http://server", "resource", nullptr, nullptr);
               transfer.Dump();
               if (head.status < 300) ReadSuccess(transfer);
               else ReadFailure(transfer);
           });
}

std::vector<Bytes> RestSeeds() {
    const Bytes json = R"({"error": {"msg": "\ud83d\ude00\n"}, "access_token": "x", "list": [1, -2.5e3, true, null]})";
    const Bytes success = "HTTP/1.1 200 OK\r\nContent-Type: application/wireformat\r\n";
    Proto::RestfulResponse envelope;
    envelope.set_raw_json(json);
    std::vector<Bytes> seeds = {
        "HTTP/1.1 401 Unauthorized\r\nContent-Type: application/json\r\nSet-Cookie: a\r\n b\r\n\r\n" + json,
        success + "\r\n" + envelope.SerializeAsString(),
        success + "Content-Encoding: lz4\r\n\r\n" + Lz4::Compress(envelope.SerializeAsString())};
    for (const auto& message : SampleMessages()) {
        // The envelope is used again, so what the previous seed left in it, raw JSON included, has
        // to go first.
        envelope.Clear();
        // Three seeds are there already, so the first sample goes out as a repeated message, the
        // next, at four, as a single one, and so on in turn.
        if (seeds.size() % 2 == 0) {
            envelope.set_type(Proto::ResponseType_Message);
            envelope.mutable_message()->set_type(message->GetTypeName());
            envelope.mutable_message()->set_data(message->SerializeAsString());
        } else {
            envelope.set_type(Proto::ResponseType_RepeatedMessage);
            envelope.mutable_repeated_message()->set_type(message->GetTypeName());
            envelope.mutable_repeated_message()->add_datas(message->SerializeAsString());
        }
        seeds.push_back(success + "\r\n" + envelope.SerializeAsString());
    }
    return seeds;
}

} // namespace

// Constants at namespace scope are local to their file by default; the extern declarations in
// Target.h let the Targets table point at these.
const Target PushTarget{"push", ReadPush, PushSeeds};
const Target RestTarget{"rest", ReadRest, RestSeeds};

} // namespace Fuzz
