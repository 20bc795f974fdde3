// The pin of a TLS server's public key as libcurl compares it: "sha256//" and the base64 of the
// SHA-256 digest of the certificate's SubjectPublicKeyInfo (the key with its algorithm, in DER).
// A key pin, not a certificate digest, so that a certificate renewed on the same key keeps its
// pin; the same text that `openssl x509 -pubkey | openssl pkey -pubin -outform der | openssl
// dgst -sha256 -binary | base64` gives after "sha256//".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvena {

// The pin of the first certificate of a PEM text ("-----BEGIN CERTIFICATE-----" ...), or ""
// when there is none or it cannot be read.
std::string PublicKeyPinOfCertificate(std::string_view pem);

// A pin as a person may write it ("sha256//" then 44 base64 characters; the prefix in any letter
// case or left out, the final "=" optional) in the one form libcurl compares; nothing when the
// text is not the digest of exactly one key.
std::optional<std::string> NormalisePublicKeyPin(std::string_view text);

} // namespace talvena
