// SPDX-License-Identifier: MIT
// A static server of one folder on 127.0.0.1, for the page's tests and
// `make web-serve`: GET and HEAD of files only, with the types browsers
// insist on (.wasm for streaming compilation, .js for modules).
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.woff2': 'font/woff2',
    '.txt': 'text/plain; charset=utf-8',
};

export function serve(root, port = 0) {
    const base = path.resolve(root);
    const server = http.createServer(async (req, res) => {
        try {
            if (req.method !== 'GET' && req.method !== 'HEAD') {
                res.writeHead(405).end();
                return;
            }
            let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
            if (name.endsWith('/'))
                name += 'index.html';
            const file = path.resolve(base, '.' + name);
            if (file !== base && !file.startsWith(base + path.sep)) {
                res.writeHead(403).end();
                return;
            }
            const info = await stat(file);
            if (!info.isFile())
                throw new Error('not a file');
            res.writeHead(200, {
                'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream',
                'Content-Length': info.size,
                'Cache-Control': 'no-cache',
            });
            if (req.method === 'HEAD')
                res.end();
            else
                createReadStream(file).pipe(res);
        } catch {
            res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        }
    });
    return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

// node serve.mjs FOLDER [PORT]
if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [root = '.', port = '8018'] = process.argv.slice(2);
    const server = await serve(root, Number(port));
    console.log(`Quirsel: http://127.0.0.1:${server.address().port}/ (Ctrl-C ends)`);
}
