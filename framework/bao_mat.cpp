/*
 * Enciphers and deciphers save text with AES-256-CBC through OpenSSL, and computes MD5 digests as
 * hexadecimal text. The constructor loads the cipher and key into one context per direction; MaHoa
 * and GiaiMa then pass whole blocks to Run, which rewinds the context to the fixed vector for each
 * message. Run changes those contexts although it is const, so calls on one instance must not
 * overlap. A failed library step ends in an exception, not in partial output.
 */
#include "framework/bao_mat.hpp"

#include "engine/core/engine.hpp"
#include "framework/local_data_state.hpp"

#include <openssl/evp.h>

#include <stdexcept>

namespace Quilnar {
namespace {

constexpr std::size_t BLOCK_BYTES = 16;

[[noreturn]] void CipherFailure(const char* step) {
  throw std::runtime_error(std::string("the save cipher failed (") + step + ")");
}

}  // namespace

void BaoMat::ContextFree::operator()(evp_cipher_ctx_st* context) const { EVP_CIPHER_CTX_free(context); }

BaoMat::BaoMat(const Key& material) : key(material), encryptor(EVP_CIPHER_CTX_new()), decryptor(EVP_CIPHER_CTX_new()) {
  if (!encryptor || !decryptor) CipherFailure("context");
  const unsigned char* k = key.CipherKey().data();
  const unsigned char* iv = key.CipherVector().data();
  if (EVP_EncryptInit_ex(encryptor.get(), EVP_aes_256_cbc(), nullptr, k, iv) != 1) CipherFailure("encrypt init");
  if (EVP_DecryptInit_ex(decryptor.get(), EVP_aes_256_cbc(), nullptr, k, iv) != 1) CipherFailure("decrypt init");
}

BaoMat::~BaoMat() = default;

BaoMat& BaoMat::Of(engine::Engine& engine) { return LocalDataState::Of(engine).Cipher(); }

BaoMat& BaoMat::Current() { return Of(engine::Engine::Current()); }

// Every message starts again from the fixed vector, so each file deciphers on its own.
std::string BaoMat::Run(evp_cipher_ctx_st* context, bool encrypt, std::string_view input) const {
  const unsigned char* iv = key.CipherVector().data();
  // Null cipher and key arguments keep those set by the constructor; only the vector and the
  // chaining state start over.
  if (EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, iv, encrypt ? 1 : 0) != 1) CipherFailure("reset");
  // The library's own padding is off because MaHoa fills the last block with zeros itself. With it
  // on, enciphering would add further bytes and deciphering would reject zero-padded text.
  EVP_CIPHER_CTX_set_padding(context, 0);
  // One spare block, since an update may write more than it was given when the context holds
  // buffered bytes; the resize below trims to what was written.
  std::string output(input.size() + BLOCK_BYTES, '\0');
  int written = 0;
  if (EVP_CipherUpdate(context, reinterpret_cast<unsigned char*>(output.data()), &written,
                       reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1)
    CipherFailure("update");
  int tail = 0;
  if (EVP_CipherFinal_ex(context, reinterpret_cast<unsigned char*>(output.data()) + written, &tail) != 1)
    CipherFailure("final");
  output.resize(static_cast<std::size_t>(written + tail));
  return output;
}

std::string BaoMat::MaHoa(std::string_view plainText) const {
  if (plainText.empty()) throw std::invalid_argument("MaHoa: plainText is empty");
  std::string padded;
  padded.reserve(BYTE_ORDER_MARK.size() + plainText.size() + BLOCK_BYTES);
  padded.append(BYTE_ORDER_MARK).append(plainText);
  // The outer remainder turns a fill of 16 into 0. Ten bytes of text plus the 3-byte mark make 13,
  // so 3 zeros follow; thirteen bytes of text make 16 and get none.
  padded.append((BLOCK_BYTES - padded.size() % BLOCK_BYTES) % BLOCK_BYTES, '\0');
  return Run(encryptor.get(), true, padded);
}

std::string BaoMat::GiaiMa(std::string_view cipherText) const {
  if (cipherText.empty()) throw std::invalid_argument("GiaiMa: cipherText is empty");
  // With padding off, a partial block would fail only in the final cipher step, so the length is
  // checked here, where the error can name it.
  if (cipherText.size() % BLOCK_BYTES != 0)
    throw std::invalid_argument("GiaiMa: cipherText is " + std::to_string(cipherText.size()) +
                                " bytes, not a whole number of 16-byte blocks");
  std::string plain = Run(decryptor.get(), false, cipherText);
  if (plain.starts_with(BYTE_ORDER_MARK)) plain.erase(0, BYTE_ORDER_MARK.size());
  return plain;
}

std::string BaoMat::GetMD5(std::string_view input) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1) CipherFailure("md5");
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half of the byte first, then the low half: 0xAF gives "AF", and 0x05 keeps its leading
    // zero as "05".
    out += HEX[digest[i] >> 4];
    out += HEX[digest[i] & 15];
  }
  return out;
}

}  // namespace Quilnar
