#pragma once
// A certificate authority made at test time: its certificate, and a server certificate with its
// key signed by it, written as PEM files. Clients trust caFile; a TestHttpsServer serves
// certFile/keyFile. Each Make() creates a new, unrelated authority, so a second one stands for
// "a CA nobody trusts".
#include <string>
#include <vector>

namespace testsupport {

struct TestCa {
  std::string caFile;    // the authority's certificate (what clients trust)
  std::string certFile;  // the server certificate signed by the authority
  std::string keyFile;   // the server certificate's private key
  std::string caKeyFile; // the authority's private key, for Issue()

  // Writes a new authority and a server certificate for hostnames into dir. A host name that
  // is an IP address goes into the certificate as an IP entry, anything else as a DNS name.
  static TestCa Make(const std::string& dir,
                     const std::vector<std::string>& hostnames = {"127.0.0.1", "localhost"});

  // Another server certificate from this same authority, for example one that names a
  // different host. The result shares caFile and caKeyFile with this one.
  TestCa Issue(const std::string& dir, const std::vector<std::string>& hostnames) const;
};

}  // namespace testsupport
