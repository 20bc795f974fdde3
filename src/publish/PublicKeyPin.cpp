#include "publish/PublicKeyPin.h"

#include "publish/Fingerprint.h"
#include "util/CodePage.h"
#include "util/Strings.h"

namespace talvena {
namespace {

constexpr std::string_view kPrefix = "sha256//";

// One element of DER: its tag, and where its content lies in the whole text.
struct Element {
    unsigned char tag = 0;
    std::size_t start = 0;   // of the tag
    std::size_t content = 0; // of the content
    std::size_t end = 0;     // one past the content
};

// The element at `at` that must end by `limit`; nothing when the bytes cannot be one.
std::optional<Element> ReadElement(std::string_view der, std::size_t at, std::size_t limit) {
    if (limit > der.size() || at + 2 > limit) return std::nullopt;
    Element e;
    e.start = at;
    e.tag = static_cast<unsigned char>(der[at]);
    if ((e.tag & 0x1f) == 0x1f) return std::nullopt; // a tag number this short walk never meets
    std::size_t length = static_cast<unsigned char>(der[at + 1]);
    std::size_t i = at + 2;
    if (length & 0x80) {
        const std::size_t octets = length & 0x7f;
        if (octets == 0 || octets > 4 || i + octets > limit) return std::nullopt;
        length = 0;
        for (std::size_t k = 0; k < octets; ++k)
            length = (length << 8) | static_cast<unsigned char>(der[i++]);
    }
    if (length > limit - i) return std::nullopt;
    e.content = i;
    e.end = i + length;
    return e;
}

constexpr unsigned char kSequence = 0x30;
constexpr unsigned char kVersionTag = 0xa0; // [0] EXPLICIT, in front of the serial number

// The SubjectPublicKeyInfo of a DER certificate, whole (tag and length included).
std::optional<std::string_view> SubjectPublicKeyInfo(std::string_view der) {
    const auto certificate = ReadElement(der, 0, der.size());
    if (!certificate || certificate->tag != kSequence) return std::nullopt;
    const auto tbs = ReadElement(der, certificate->content, certificate->end);
    if (!tbs || tbs->tag != kSequence) return std::nullopt;
    // version (optional), serialNumber, signature, issuer, validity, subject, then the key.
    std::size_t at = tbs->content;
    auto field = ReadElement(der, at, tbs->end);
    if (field && field->tag == kVersionTag) field = ReadElement(der, field->end, tbs->end);
    for (int skip = 0; skip < 5 && field; ++skip)
        field = ReadElement(der, field->end, tbs->end);
    if (!field || field->tag != kSequence) return std::nullopt;
    return der.substr(field->start, field->end - field->start);
}

std::string PinOfDigest(std::string_view bytes) {
    const auto digest = Sha256(bytes);
    return std::string(kPrefix) +
           Base64(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

} // namespace

std::string PublicKeyPinOfCertificate(std::string_view pem) {
    constexpr std::string_view begin = "-----BEGIN CERTIFICATE-----";
    constexpr std::string_view end = "-----END CERTIFICATE-----";
    const auto from = pem.find(begin);
    if (from == std::string_view::npos) return {};
    const auto to = pem.find(end, from + begin.size());
    if (to == std::string_view::npos) return {};
    const auto der = Base64Decode(pem.substr(from + begin.size(), to - from - begin.size()));
    if (!der) return {};
    const auto key = SubjectPublicKeyInfo(*der);
    return key ? PinOfDigest(*key) : std::string();
}

std::optional<std::string> NormalisePublicKeyPin(std::string_view text) {
    std::string pin = Trim(text);
    if (pin.size() >= kPrefix.size() && LCase(pin.substr(0, kPrefix.size())) == kPrefix)
        pin.erase(0, kPrefix.size());
    const auto digest = Base64Decode(pin);
    if (!digest || digest->size() != 32 || pin.find_first_of(" \t\r\n") != std::string::npos)
        return std::nullopt;
    return std::string(kPrefix) + Base64(*digest);
}

} // namespace talvena
