// SPDX-License-Identifier: MIT
// What the browser tests, make web-bench and make web-serve share: the
// site's folder, a static server on 127.0.0.1 and Debian's headless Chromium.
//
//   node tests/web/lib.mjs FOLDER [PORT]   serves FOLDER (make web-serve)
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, readdir, rm, stat } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '../..');
export const siteDir = process.env.QUIRSEL_SITE || path.join(repo, 'build-web/site');
export const fixtureDir = path.join(here, 'fixture');
export const chromiumPath = process.env.QUIRSEL_CHROMIUM || '/usr/bin/chromium';

// Every file of a folder, sorted, as paths relative to it with "/".
export async function filesOf(dir) {
    const out = [];
    async function walk(sub) {
        for (const entry of await readdir(path.join(dir, sub), { withFileTypes: true })) {
            const name = sub ? `${sub}/${entry.name}` : entry.name;
            if (entry.isDirectory())
                await walk(name);
            else
                out.push(name);
        }
    }
    await walk('');
    return out.sort();
}

// The whole site, each file compressed on its own with gzip -9 and with
// brotli at its best, summed.
export async function compressedSize(dir) {
    let gzip = 0, brotli = 0, raw = 0;
    for (const name of await filesOf(dir)) {
        const content = await readFile(path.join(dir, name));
        raw += content.length;
        gzip += zlib.gzipSync(content, { level: 9 }).length;
        brotli += zlib.brotliCompressSync(content, {
            params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: content.length },
        }).length;
    }
    return { raw, gzip, brotli };
}

export const hasPage = () => existsSync(path.join(siteDir, 'index.html'));

// The pixels of a PNG file (8 bits a channel, grey, RGB or RGBA, not
// interlaced: what the browsers' screenshots are), as { width, height,
// at(x, y) }, at giving [r, g, b].
export function decodePng(png) {
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    let at = 8;
    let width = 0, height = 0, channels = 0;
    const data = [];
    while (at < png.length) {
        const length = png.readUInt32BE(at);
        const type = png.subarray(at + 4, at + 8).toString();
        const body = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const [depth, colour, , , interlace] = body.subarray(8, 13);
            channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[colour];
            assert.ok(depth === 8 && channels && !interlace, `a PNG of depth ${depth}, colour type ${colour}`);
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? pixels[y * stride + i - channels] : 0;
            const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
            const c = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
            const p = a + b - c;
            const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a
                : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
            pixels[y * stride + i] = (line[i] + [0, a, b, (a + b) >> 1, paeth][filter]) & 0xFF;
        }
    }
    return {
        width,
        height,
        at(x, y) {
            const i = y * stride + x * channels;
            return channels < 3 ? [pixels[i], pixels[i], pixels[i]] : [pixels[i], pixels[i + 1], pixels[i + 2]];
        },
    };
}

// WCAG's contrast ratio of two colours [r, g, b] (0-255).
export function contrastRatio(x, y) {
    const luminance = (rgb) => {
        const [r, g, b] = rgb.map((v) => {
            const c = v / 255;
            return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [a, b] = [luminance(x), luminance(y)].sort((m, n) => n - m);
    return (a + 0.05) / (b + 0.05);
}

// Writes a site's service worker again for the files it holds now, as
// scripts/web/site.sh does.
export function writeWorker(dir) {
    execFileSync('/usr/bin/python3', [path.join(repo, 'scripts/web/site.py'), 'worker', dir,
                                     path.join(repo, 'src/web/site/sw.js.in')], { stdio: 'ignore' });
}

// A copy of the site in a folder of its own; without the page, the module
// and the rest under the fixture's stand-in page, in the worker's list.
export async function copySite() {
    const dir = await mkdtemp(path.join(os.tmpdir(), 'quirsel-site-'));
    await cp(siteDir, dir, { recursive: true });
    if (!hasPage()) {
        await cp(fixtureDir, dir, { recursive: true });
        writeWorker(dir);
    }
    return dir;
}

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
    '.json': 'application/json', '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.png': 'image/png',
    '.ico': 'image/x-icon', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8',
};

// Serves folders on 127.0.0.1 as a static host does, each under its own
// prefix ("/" for the first). Files are read at each request, so that a
// test can change them; every answer asks the browser to check again.
// Keeps the paths asked for. Port 0 takes a free one.
export async function serve(dirs, port = 0) {
    const requests = [];
    const server = http.createServer(async (request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        requests.push(url.pathname);
        let name = decodeURIComponent(url.pathname);
        let dir = dirs['/'];
        for (const [prefix, folder] of Object.entries(dirs)) {
            if (prefix !== '/' && name.startsWith(prefix)) {
                dir = folder;
                name = '/' + name.slice(prefix.length);
            }
        }
        if (name.endsWith('/'))
            name += 'index.html';
        const file = path.join(dir, path.normalize(name));
        try {
            if (!file.startsWith(dir + path.sep) || !(await stat(file)).isFile())
                throw new Error('not a file');
            const body = await readFile(file);
            response.writeHead(200, {
                'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                'Cache-Control': 'no-cache',
            });
            response.end(body);
        } catch {
            response.writeHead(404, { 'Content-Type': 'text/plain' });
            response.end('not found');
        }
    });
    await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
    const origin = `http://127.0.0.1:${server.address().port}`;
    return {
        origin,
        requests, // every path asked for, in order
        // Lets the process end with the server still listening.
        unref() {
            server.unref();
        },
        async close() {
            server.closeAllConnections();
            await new Promise((resolve) => server.close(resolve));
        },
    };
}

// Debian's Chromium, headless, in a profile of its own that is removed
// with it; never a browser of puppeteer's. `extra`: further switches.
export async function launch(extra = []) {
    const profile = await mkdtemp(path.join(os.tmpdir(), 'quirsel-chromium-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync',
                  `--user-data-dir=${profile}`, ...extra];
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox'); // Chromium refuses to run as root with its sandbox
    const browser = await puppeteer.launch({ executablePath: chromiumPath, headless: false, args });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        await rm(profile, { recursive: true, force: true });
    };
    return browser;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [folder, port = '8018'] = process.argv.slice(2);
    const server = await serve({ '/': path.resolve(folder ?? siteDir) }, Number(port));
    console.log(`Quirsel: ${server.origin}/ (Ctrl-C ends)`);
}
