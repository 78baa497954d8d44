#pragma once

#include "framework/key.hpp"

#include <memory>
#include <string>
#include <string_view>

struct evp_cipher_ctx_st;

namespace engine {
class Engine;
}

namespace Quilnar {

/// The save files' cipher: AES-256 in CBC mode with one fixed vector, zero padding to
/// a whole block (none when the text already is one) that is not removed on the way
/// back. Holds one encryptor and one decryptor, set up once. Main thread only.
class BaoMat {
 public:
  /// The UTF-8 byte-order mark that every enciphered text starts with.
  static constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

  /// Sets up both directions with `key`. Throws std::runtime_error when the cipher library refuses.
  explicit BaoMat(const Key& key);
  ~BaoMat();
  BaoMat(const BaoMat&) = delete;
  BaoMat& operator=(const BaoMat&) = delete;

  /// The save store's cipher for `engine`, built from its build settings on first use.
  /// Throws engine::BuildSettingsError when the cipher settings are missing or bad.
  static BaoMat& Of(engine::Engine& engine);
  static BaoMat& Current();

  /// Enciphers the byte-order mark followed by `plainText` (UTF-8), zero-padded to a
  /// whole block, and returns the cipher bytes. Throws std::invalid_argument naming
  /// "plainText" when it is empty.
  std::string MaHoa(std::string_view plainText) const;
  /// Deciphers `cipherText` and returns the text without a leading byte-order mark; the
  /// zero padding stays at the end. Throws std::invalid_argument naming "cipherText" when it
  /// is empty or not a whole number of blocks.
  std::string GiaiMa(std::string_view cipherText) const;
  /// MD5 of the UTF-8 bytes of `input` as 32 upper-case hexadecimal digits.
  static std::string GetMD5(std::string_view input);

 private:
  struct ContextFree {
    void operator()(evp_cipher_ctx_st* context) const;
  };
  using Context = std::unique_ptr<evp_cipher_ctx_st, ContextFree>;

  std::string Run(evp_cipher_ctx_st* context, bool encrypt, std::string_view input) const;

  Key key;
  Context encryptor;
  Context decryptor;
};

}  // namespace Quilnar
