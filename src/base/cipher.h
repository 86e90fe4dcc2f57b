#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QString>

// The cipher of the user records and the password hashes.
//
// Display names and login names of `artists` are stored enciphered: AES-128
// in CBC mode with PKCS7 padding, the 16 key bytes also serving as the
// initialisation vector, written as standard Base64. One plain text always
// gives one cipher text, which is what lets a login name be looked up by its
// enciphered form; every workstation sharing a data file needs the same key.
//
// Passwords are never stored reversibly: `pass` holds a salted
// PBKDF2-HMAC-SHA256 hash in the marked form
// "pbkdf2$sha256$<iterations>$<salt>$<hash>" (salt and hash in Base64). The
// '$' never occurs in Base64, so a hash cannot be taken for the enciphered
// password that older records still hold.
namespace securete {

class Cipher {
public:
    // `keyText` must be exactly 16 bytes once encoded as UTF-8.
    static Result<Cipher> fromKeyText(const QString& keyText);

    // The Base64 text of the enciphered UTF-8 bytes of `plain`.
    Result<QString> ewncrypt(const QString& plain) const;
    // The plain text of a text made by ewncrypt under the same key; fails on
    // a text that is not Base64, not a whole number of blocks, or whose
    // padding is wrong after deciphering.
    Result<QString> decrypt(const QString& cipherText) const;

private:
    explicit Cipher(QByteArray key);

    QByteArray m_key;
};

// The users cipher under the key of the program's configuration. Fails with
// a clear message when the configuration holds no usable key.
Result<Cipher> configuredCipher();
Result<QString> ewncrypt(const QString& plain);
Result<QString> decrypt(const QString& cipherText);

// Iterations of new hashes: slow enough to make guessing costly, fast enough
// for a login at the counter.
inline constexpr int passwordIterations = 310000;

// A new salted hash of `password` in the marked form.
Result<QString> hashPassword(const QString& password, int iterations = passwordIterations);
// True when `stored` is in the marked hash form (not an old cipher text).
bool isPasswordHash(const QString& stored);
// True when `password` matches the marked hash `stored`; false for anything
// that is not a well-formed hash. The comparison takes constant time.
bool verifyPassword(const QString& password, const QString& stored);

} // namespace securete
