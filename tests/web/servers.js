// Servers of the build for the tests that need one of their own, each on a free loopback port:
// scripts/serve-web with options, and Debian's lighttpd with packaging/web/lighttpd.conf. The
// folder served is NIVETTA_WEB_ROOT (scripts/web-test sets it).
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const path = require('path');

const repo = path.resolve(__dirname, '..', '..');

function webRoot() {
  if (!process.env.NIVETTA_WEB_ROOT) throw new Error('NIVETTA_WEB_ROOT names no build (run through scripts/web-test)');
  return path.resolve(process.env.NIVETTA_WEB_ROOT);
}

// The package table and served names the build wrote into its index.html.
function builtParts() {
  const html = fs.readFileSync(path.join(webRoot(), 'index.html'), 'utf8');
  return JSON.parse(/var nivettaParts = (\{.*?\});<\/script>/.exec(html)[1]);
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    }).on('error', reject);
  });
}

async function started(name, child, port) {
  let log = '';
  child.stdout.on('data', d => { log += d; });
  child.stderr.on('data', d => { log += d; });
  for (let i = 0; i < 100; ++i) {
    if (child.exitCode !== null) throw new Error(`${name} ended at once:\n${log}`);
    const up = await new Promise(resolve => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); }).on('error', () => resolve(false));
    });
    if (up) return {url: `http://127.0.0.1:${port}/`, stop: () => child.kill(), log: () => log};
    await new Promise(resolve => setTimeout(resolve, 100));
  }
  child.kill();
  throw new Error(`${name} did not answer on port ${port}:\n${log}`);
}

async function startServeWeb(options = []) {
  const port = await freePort();
  const child = spawn('python3', [path.join(repo, 'scripts', 'serve-web'), webRoot(), '--port', String(port), ...options],
                      {env: {...process.env, NIVETTA_SERVE_QUIET: '1'}});
  return started('serve-web', child, port);
}

async function startLighttpd() {
  const port = await freePort();
  const program = ['/usr/sbin/lighttpd', '/usr/bin/lighttpd'].find(p => fs.existsSync(p)) || 'lighttpd';
  const child = spawn(program, ['-D', '-f', path.join(repo, 'packaging', 'web', 'lighttpd.conf')],
                      {env: {...process.env, NIVETTA_WEB_ROOT: webRoot(), NIVETTA_WEB_PORT: String(port)}});
  return started('lighttpd', child, port);
}

// One plain GET: status, headers and the body as sent (not decoded).
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers}, response => {
      const chunks = [];
      response.on('data', c => chunks.push(c));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}));
    }).on('error', reject);
  });
}

module.exports = {webRoot, builtParts, startServeWeb, startLighttpd, get};
