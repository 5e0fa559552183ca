/*
 * Makes P-256 keys and X.509 certificates with OpenSSL and stores them as PEM files. Make creates
 * a self-signed authority, writes its certificate and key, and then goes through Issue, which
 * reads both back to sign a server certificate. The struct carries only file paths, so the
 * authority's files must still be there whenever Issue is called again. Failures that are checked
 * end in Fail, which throws.
 */
#include "tests/support/https/TestCa.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace testsupport {
namespace {

// One deleter for all the OpenSSL types used here, chosen by overload. It also frees what is held
// when Fail throws halfway.
struct Free {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(X509* p) const { X509_free(p); }
  void operator()(BIO* p) const { BIO_free(p); }
  void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
  void operator()(BIGNUM* p) const { BN_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Cert = std::unique_ptr<X509, Free>;

[[noreturn]] void Fail(const std::string& what) {
  char buf[256] = {0};
  // Takes the earliest error waiting in OpenSSL's queue for this thread.
  ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
  throw std::runtime_error("test CA: " + what + ": " + buf);
}

Key NewKey() {
  Key k(EVP_EC_gen("P-256"));
  if (!k) Fail("key generation");
  return k;
}

bool IsIpAddress(const std::string& host) {
  // Sixteen bytes hold an IPv6 address, the larger of the two forms.
  unsigned char buf[16];
  return inet_pton(AF_INET, host.c_str(), buf) == 1 || inet_pton(AF_INET6, host.c_str(), buf) == 1;
}

void AddExt(X509* cert, X509V3_CTX* ctx, int nid, const std::string& value) {
  std::unique_ptr<X509_EXTENSION, Free> ext(X509V3_EXT_conf_nid(nullptr, ctx, nid, value.c_str()));
  // X509_add_ext stores a copy, so ext is still freed here; -1 appends at the end.
  if (!ext || !X509_add_ext(cert, ext.get(), -1)) Fail("extension " + value);
}

// A certificate for key, signed by issuerKey; issuer null makes it self-signed.
Cert NewCert(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
             const std::vector<std::string>& hostnames) {
  Cert cert(X509_new());
  if (!cert) Fail("X509_new");
  // The field counts from zero, so 2 means version 3, the one that allows extensions.
  X509_set_version(cert.get(), 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  serial[0] &= 0x7f;  // positive
  std::unique_ptr<BIGNUM, Free> bn(BN_bin2bn(serial, sizeof serial, nullptr));
  BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert.get()));
  // Starting an hour ago lets a client whose clock is slightly behind accept the certificate; it
  // runs out after seven days.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60 * 60);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 60 * 60);
  X509_set_pubkey(cert.get(), key);

  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("GameBox tests"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  // Clients find the issuer by name, so this must equal the authority's subject. A self-signed
  // certificate names itself.
  X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);

  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The context tells the extension code whose keys to use: "hash" is worked out from this
  // certificate's public key, so the key must be set first, and "keyid" is taken from the issuer.
  X509V3_set_ctx(&ctx, issuer ? issuer : cert.get(), cert.get(), nullptr, nullptr, 0);
  AddExt(cert.get(), &ctx, NID_subject_key_identifier, "hash");
  if (!issuer) {
    AddExt(cert.get(), &ctx, NID_basic_constraints, "critical,CA:TRUE");
    AddExt(cert.get(), &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExt(cert.get(), &ctx, NID_authority_key_identifier, "keyid:always");
    AddExt(cert.get(), &ctx, NID_basic_constraints, "critical,CA:FALSE");
    AddExt(cert.get(), &ctx, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExt(cert.get(), &ctx, NID_ext_key_usage, "serverAuth");
    std::string san;
    for (const auto& h : hostnames) {
      if (!san.empty()) san.push_back(',');
      san.append(IsIpAddress(h) ? "IP:" : "DNS:").append(h);
    }
    if (!san.empty()) AddExt(cert.get(), &ctx, NID_subject_alt_name, san);
  }
  // Has to come last, because the signature covers every field and extension set above.
  if (!X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256())) Fail("signing");
  return cert;
}

void WriteCert(X509* cert, const std::string& path) {
  std::unique_ptr<BIO, Free> out(BIO_new_file(path.c_str(), "w"));
  if (!out || !PEM_write_bio_X509(out.get(), cert)) Fail("writing " + path);
}

void WriteKey(EVP_PKEY* key, const std::string& path) {
  std::unique_ptr<BIO, Free> out(BIO_new_file(path.c_str(), "w"));
  // No cipher is given, so the key is written unencrypted and can be read without a password.
  if (!out || !PEM_write_bio_PrivateKey(out.get(), key, nullptr, nullptr, 0, nullptr, nullptr)) Fail("writing " + path);
}

Cert ReadCert(const std::string& path) {
  std::unique_ptr<BIO, Free> in(BIO_new_file(path.c_str(), "r"));
  // A file that can't be opened and one that can't be parsed both end as null and fail below.
  Cert c(in ? PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr) : nullptr);
  if (!c) Fail("reading " + path);
  return c;
}

Key ReadKey(const std::string& path) {
  std::unique_ptr<BIO, Free> in(BIO_new_file(path.c_str(), "r"));
  Key k(in ? PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr) : nullptr);
  if (!k) Fail("reading " + path);
  return k;
}

// File names unique within the process, so several authorities can share one directory.
std::string Stem(const std::string& dir, const char* kind) {
  // The counter is shared by all kinds: the first Make in a process writes ca-1 and then server-2.
  static std::atomic<int> counter{0};
  return dir + "/" + kind + "-" + std::to_string(++counter);
}

}  // namespace

TestCa TestCa::Make(const std::string& dir, const std::vector<std::string>& hostnames) {
  Key caKey = NewKey();
  Cert caCert = NewCert(caKey.get(), "GameBox test CA", nullptr, nullptr, {});
  TestCa ca;
  const std::string stem = Stem(dir, "ca");
  ca.caFile = stem + ".pem";
  ca.caKeyFile = stem + ".key";
  WriteCert(caCert.get(), ca.caFile);
  WriteKey(caKey.get(), ca.caKeyFile);
  TestCa issued = ca.Issue(dir, hostnames);
  return issued;
}

TestCa TestCa::Issue(const std::string& dir, const std::vector<std::string>& hostnames) const {
  Cert caCert = ReadCert(caFile);
  Key caKey = ReadKey(caKeyFile);
  Key key = NewKey();
  Cert cert = NewCert(key.get(), hostnames.empty() ? "server" : hostnames.front(), caCert.get(), caKey.get(), hostnames);
  // Copying this object carries the authority's paths over; only the server's two paths are
  // replaced.
  TestCa out = *this;
  const std::string stem = Stem(dir, "server");
  out.certFile = stem + ".pem";
  out.keyFile = stem + ".key";
  WriteCert(cert.get(), out.certFile);
  WriteKey(key.get(), out.keyFile);
  return out;
}

}  // namespace testsupport
