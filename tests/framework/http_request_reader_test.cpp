/*
 * Feeds raw HTTP request text to HttpRequestReader and checks the status, the decoded request and
 * the reason given for a refusal. A table drives the first test: each text goes into one reader in
 * a single Feed and into another byte by byte, and both must end alike. The second test covers
 * what the table does not compare: method, url, content type, arrival time and the one-time
 * continue answer.
 */
#include "framework/http_request_reader.hpp"

#include <gtest/gtest.h>

namespace {

using Quilnar::HttpRequestReader;
using Status = HttpRequestReader::Status;

// The body limit given to each reader, 1048576 bytes; the row with Content-Length 1048577 is one
// byte over it.
constexpr std::size_t LIMIT = 1024 * 1024;

struct Case {
  const char* name;
  std::string text;
  Status status;
  // The fields from here on may be left out: a Bad row is not compared with them, and a row whose
  // head is unfinished expects them empty.
  const char* path = "";
  const char* body = "";
  bool tooLarge = false;
};

// {"coin":12} is 11 bytes, sent once with Content-Length 11 and once as chunks of 4 and 7. In the
// row with a chunk over the limit, 2 bytes have arrived and hex 100000 announces 1048576 more; the
// sum of 1048578 passes the limit, though that chunk alone would just fit. Such a request still
// ends as Complete, flagged and with an empty body.
const Case CASES[] = {
    {"query and escapes", "GET /SaveTestRecord?x=%41 HTTP/1.1\r\nHost: a\r\n\r\n", Status::Complete, "/SaveTestRecord"},
    {"fixed body, bytes after it ignored",
     "POST /Save%54estRecord HTTP/1.1\r\ncontent-length: 11\r\n\r\n{\"coin\":12}GET / HTTP/1.1\r\n\r\n",
     Status::Complete, "/SaveTestRecord", "{\"coin\":12}"},
    {"chunks with an extension and a trailer",
     "POST /R HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n4;x=1\r\n{\"co\r\n7\r\nin\":12}\r\n0\r\nX-T: 1\r\n\r\n",
     Status::Complete, "/R", "{\"coin\":12}"},
    {"bare line feeds, leading blank line", "\r\nGET /R HTTP/1.0\n\n", Status::Complete, "/R"},
    {"absolute target", "GET http://host:8282/R?q HTTP/1.1\r\n\r\n", Status::Complete, "/R"},
    {"declared body over the limit", "POST /R HTTP/1.1\r\nContent-Length: 1048577\r\n\r\n", Status::Complete, "/R", "",
     true},
    {"declared length past 64 bits", "POST /R HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n",
     Status::Complete, "/R", "", true},
    {"chunk over the limit", "POST /R HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n100000\r\n",
     Status::Complete, "/R", "", true},
    {"body still coming", "POST /R HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", Status::Reading, "/R", "ab"},
    {"head still coming", "GET /R HTTP/1.1\r\nHost: a\r\n", Status::Reading},
    {"no version", "GET /R\r\n\r\n", Status::Bad},
    {"two spaces", "GET  /R HTTP/1.1\r\n\r\n", Status::Bad},
    {"target not a path", "GET R HTTP/1.1\r\n\r\n", Status::Bad},
    {"other version", "GET /R HTTP/2.0\r\n\r\n", Status::Bad},
    {"broken escape", "GET /R%4 HTTP/1.1\r\n\r\n", Status::Bad},
    {"header without a colon", "GET /R HTTP/1.1\r\nHost a\r\n\r\n", Status::Bad},
    {"length and chunks together", "POST /R HTTP/1.1\r\nContent-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n",
     Status::Bad},
    {"two different lengths", "POST /R HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nab", Status::Bad},
    {"length not a number", "POST /R HTTP/1.1\r\nContent-Length: 12a\r\n\r\n", Status::Bad},
    {"unknown transfer coding", "POST /R HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", Status::Bad},
    {"chunk size not hex", "POST /R HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", Status::Bad},
    {"chunk size line over the limit",
     "POST /R HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1" + std::string(1100, ' ') + "\r\n", Status::Bad},
    {"chunk longer than its size", "POST /R HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n", Status::Bad},
    {"endless head", "GET /R HTTP/1.1\r\nX-Pad: " + std::string(HttpRequestReader::MAX_HEAD_BYTES, 'a'), Status::Bad},
};

void ExpectRead(HttpRequestReader& reader, const Case& c) {
  // A failed ASSERT leaves only this function; the caller goes on with its remaining checks.
  ASSERT_EQ(reader.GetStatus(), c.status) << reader.Problem();
  if (c.status == Status::Bad) {
    EXPECT_FALSE(reader.Problem().empty());
    return;
  }
  EXPECT_EQ(reader.Request().path, c.path);
  EXPECT_EQ(reader.Request().body, c.body);
  EXPECT_EQ(reader.Request().bodyTooLarge, c.tooLarge);
}

TEST(HttpRequestReaderTest, ReadsRequestsWholeOrOneByteAtATime) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    HttpRequestReader whole(LIMIT);
    whole.Feed(c.text);
    ExpectRead(whole, c);
    HttpRequestReader bytes(LIMIT);
    // The view points at the loop's own copy of the byte, which is gone by the next turn, so the
    // reader has to copy what it keeps.
    for (const char b : c.text) bytes.Feed(std::string_view(&b, 1));
    ExpectRead(bytes, c);
    EXPECT_EQ(whole.Problem(), bytes.Problem()) << "the same reason however the bytes arrive";
  }
}

TEST(HttpRequestReaderTest, KeepsTheRequestLineAndHeadersItNeeds) {
  HttpRequestReader reader(LIMIT);
  // Spaces around a header value are dropped and those inside it kept; 100-Continue is recognised
  // in this spelling too.
  reader.Feed("PUT /R?a=1 HTTP/1.1\r\nContent-Type:  text/plain; charset=latin1 \r\nExpect: 100-Continue\r\n"
              "Content-Length: 3\r\n\r\n");
  EXPECT_TRUE(reader.TakeContinue()) << "the client waits to be told to send its body";
  EXPECT_FALSE(reader.TakeContinue()) << "only once";
  EXPECT_EQ(reader.Feed("abc"), Status::Complete);
  EXPECT_EQ(reader.Request().method, "PUT");
  EXPECT_EQ(reader.Request().url, "/R?a=1");
  EXPECT_EQ(reader.Request().contentType, "text/plain; charset=latin1");
  EXPECT_NE(reader.Request().receivedAt, std::chrono::steady_clock::time_point{});

  HttpRequestReader refused(LIMIT);
  // 2000000 is over the limit of 1048576, so the answer is already known from the head.
  refused.Feed("POST /R HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2000000\r\n\r\n");
  EXPECT_FALSE(refused.TakeContinue()) << "a body that will not be read is not asked for";
}

}  // namespace
