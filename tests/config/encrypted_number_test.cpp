/*
 * Checks that the encrypted number types give their value back bit for bit while its plain bytes
 * stay out of the object. Values are compared as integers of the same size, because as numbers a
 * NaN is unequal to itself and -0.0 equals 0.0. One helper sends a list of values through the ways
 * of reading them, another searches an object's raw bytes, and compile-time checks settle which
 * conversions are implicit.
 */
#include "config/encrypted_number.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Encrypting has to be written out, while reading back converts implicitly. A change to either
// rule stops the build.
static_assert(!std::is_convertible_v<std::int32_t, EncryptedInt>, "no implicit scrambling");
static_assert(!std::is_convertible_v<double, EncryptedDouble>, "no implicit scrambling");
static_assert(std::is_convertible_v<EncryptedFloat, float>);
static_assert(std::is_convertible_v<EncryptedLong, std::int64_t>);

template <class Plain>
auto Bits(Plain value) {
  // std::bit_cast demands equal sizes, so the branch for the other size must be discarded at
  // compile time. A type of neither 4 nor 8 bytes does not compile.
  if constexpr (sizeof(Plain) == 4) {
    return std::bit_cast<std::int32_t>(value);
  } else {
    return std::bit_cast<std::int64_t>(value);
  }
}

// Every read path gives back the exact bits, and the stored field is the bits XOR the key.
template <class Encrypted, class Plain>
void ExpectExactRoundTrip(const std::vector<Plain>& values) {
  for (Plain value : values) {
    SCOPED_TRACE(testing::Message() << "bits " << std::hex << Bits(value));
    const Encrypted encrypted(value);
    const Plain converted = encrypted;
    EXPECT_EQ(Bits(converted), Bits(value));
    EXPECT_EQ(Bits(Encrypted::Decrypt(encrypted.EncryptedValue())), Bits(value));
    const IEncryptedType& boxed = encrypted;
    // The any_cast throws std::bad_any_cast unless the box holds exactly `Plain`, so this checks
    // the type as well as the bits.
    EXPECT_EQ(Bits(std::any_cast<Plain>(boxed.Decrypt())), Bits(value));
    EXPECT_EQ(encrypted.EncryptedValue(), Bits(value) ^ Encrypted::KEY);
    // XOR leaves a value unchanged only when the key is 0, so this also proves that the key is not
    // 0.
    EXPECT_NE(encrypted.EncryptedValue(), Bits(value));
    const Encrypted copy = encrypted;
    EXPECT_EQ(Bits(copy.Value()), Bits(value));
  }
}

// The plain bytes appear nowhere in the object (built over zeroed storage, so padding is known).
template <class Encrypted, class Plain>
bool PlainBytesVisible(Plain value) {
  alignas(Encrypted) unsigned char storage[sizeof(Encrypted)] = {};
  auto* encrypted = new (storage) Encrypted(value);
  unsigned char plain[sizeof(Plain)];
  std::memcpy(plain, &value, sizeof plain);
  // std::search returns the end when nothing matches, and it tries every offset, aligned or not.
  bool found = std::search(storage, storage + sizeof storage, plain, plain + sizeof plain) != storage + sizeof storage;
  // The object was built in a local array by placement new, so its destructor has to be called by
  // hand.
  encrypted->~Encrypted();
  return found;
}

TEST(EncryptedNumber, IntegersRoundTripExactly) {
  using Int = std::numeric_limits<std::int32_t>;
  using Long = std::numeric_limits<std::int64_t>;
  // The key is in the list because it is the one value stored as 0, just as 0 is stored as the
  // key.
  ExpectExactRoundTrip<EncryptedInt, std::int32_t>({0, 1, -1, 42, -123456789, Int::min(), Int::max(), EncryptedInt::KEY});
  ExpectExactRoundTrip<EncryptedLong, std::int64_t>(
      {0, 1, -1, 9'876'543'210'123LL, -5'000'000'000LL, Long::min(), Long::max(), EncryptedLong::KEY});
}

TEST(EncryptedNumber, RealsKeepEveryBitPatternIncludingSpecialValues) {
  using F = std::numeric_limits<float>;
  using D = std::numeric_limits<double>;
  // The last two are NaNs with a payload that must survive. -0x003EDCBB is the bit pattern
  // 0xFFC12345, the NaN before it with the sign bit set; it is written as a negative number
  // because 0xFFC12345 does not fit a signed 32-bit integer.
  ExpectExactRoundTrip<EncryptedFloat, float>({0.0f, -0.0f, 1.5f, -3.25e-7f, F::max(), F::lowest(), F::denorm_min(),
                                               F::infinity(), -F::infinity(), F::quiet_NaN(),
                                               std::bit_cast<float>(std::int32_t{0x7FC12345}),
                                               std::bit_cast<float>(std::int32_t{-0x003EDCBB})});
  ExpectExactRoundTrip<EncryptedDouble, double>({0.0, -0.0, 0.1, -2.5e300, D::max(), D::denorm_min(), D::infinity(),
                                                 -D::infinity(), D::quiet_NaN(),
                                                 std::bit_cast<double>(std::int64_t{0x7FF8000000ABCDEF})});
}

TEST(EncryptedNumber, ThePlainValueIsNotKeptInMemory) {
  // The bytes of the two integers are distinct and not zero, so zeroed padding cannot match them.
  // The inner parentheses keep the macro from splitting its argument at the template's comma.
  EXPECT_FALSE((PlainBytesVisible<EncryptedInt, std::int32_t>(0x13572468)));
  EXPECT_FALSE((PlainBytesVisible<EncryptedLong, std::int64_t>(0x0123456789ABCDEFLL)));
  EXPECT_FALSE((PlainBytesVisible<EncryptedFloat, float>(123456.789f)));
  EXPECT_FALSE((PlainBytesVisible<EncryptedDouble, double>(98765.4321)));
}

TEST(EncryptedNumber, ToStringShowsThePlainValue) {
  EXPECT_EQ(EncryptedInt(-42).ToString(), "-42");
  // The minimum has no positive counterpart in 64 bits, so formatting that negates first would
  // overflow.
  EXPECT_EQ(EncryptedLong(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
  EXPECT_EQ(EncryptedFloat(2.5f).ToString(), "2.5");
  EXPECT_EQ(EncryptedDouble(0.1).ToString(), "0.1");
  EXPECT_EQ(EncryptedFloat(-std::numeric_limits<float>::infinity()).ToString(), "-inf");
}

}  // namespace
