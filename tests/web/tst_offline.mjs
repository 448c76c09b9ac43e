// SPDX-License-Identifier: MIT
// The site with no network, in each engine (tests/web/browsers.mjs): after
// one visit its service worker serves every file, the page loads and the
// module computes with the server gone; a new version of the site takes
// over at the next load; the maskable icons. No network is the server
// closed, in every engine alike. Run by make web-test (node --test).
import { appendFile, readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { engines, withSiteCopy } from './browsers.mjs';
import { filesOf, hasPage, siteDir, writeWorker } from './lib.mjs';

if (!hasPage())
    console.log(`# ${siteDir} has no index.html yet: under the stand-in page of tests/web/fixture/`);

// Resolves once a service worker controls the page.
const waitForController = (page) => page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
});

// What the page computes, through the module it loads.
const power = (page) => page.evaluate(async () => {
    const { loadQuirsel } = await import('./quirsel.js');
    const core = await loadQuirsel();
    return core.ConvertPowerLevel(0, '3', { decimal: '.', grouping: ',' }).lblout1;
});

// Each case in each engine.
for (const engine of engines)
    describe(engine, () => cases(engine));

function cases(engine) {
    test('after one visit the page loads and computes with no network', async () => {
        await withSiteCopy({ engine }, async (page, { dir, server }) => {
            await page.goto(server.origin + '/');
            await waitForController(page);
            // Every file of the site is in the worker's one cache.
            const cached = await page.evaluate(async () => {
                const names = await caches.keys();
                const cache = await caches.open(names[0]);
                return { names, urls: (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)) };
            });
            assert.equal(cached.names.length, 1);
            assert.match(cached.names[0], /^quirsel-[0-9a-f]{16}$/);
            const files = (await filesOf(dir)).filter((f) => f !== 'sw.js');
            assert.deepEqual(cached.urls.sort(), files);

            // Served from the cache first: a reload asks the server for
            // nothing but the worker's own script (the browser's check
            // for a new version).
            server.requests.length = 0;
            await page.reload();
            assert.deepEqual(server.requests.filter((p) => p !== '/sw.js'), []);

            await server.close();
            // The server is gone: nothing answers on its port any more.
            await assert.rejects(fetch(server.origin + '/index.html'));
            await page.reload();
            // A page that a worker controls is one whose load the worker
            // answered (the navigation timing's workerStart would say so
            // too, but Firefox and WebKit leave it 0).
            assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null),
                      'the page came from the service worker');
            assert.equal(await page.title(), 'Quirsel');
            assert.equal(await power(page), '33.');
            // The fonts came too: each face loads from the worker's copy.
            assert.deepEqual(await page.evaluate(async () => {
                const faces = ['400 16px "Liberation Sans"', '700 16px "Liberation Sans"', '400 16px "Liberation Serif"'];
                return Promise.all(faces.map((face) => document.fonts.load(face, 'QUIRSEL').then((loaded) => loaded.length)));
            }), [1, 1, 1]);
            assert.deepEqual(await page.foreign(), [], 'no request to another host');
        });
    });

    test('a new version of the site takes over at the next load', async () => {
        await withSiteCopy({ engine }, async (page, { dir, server }) => {
            await page.goto(server.origin + '/');
            await waitForController(page);
            const first = await page.evaluate(() => caches.keys());

            // A changed file, and the worker written again by the site's
            // own script: another version, another cache.
            await appendFile(path.join(dir, 'index.html'), '<!-- the next version -->\n');
            writeWorker(dir);
            const version = (await readFile(path.join(dir, 'sw.js'), 'utf8')).match(/const VERSION = '([0-9a-f]+)'/)[1];
            assert.notEqual(`quirsel-${version}`, first[0]);

            // This load finds the new worker, which installs and takes over...
            await page.reload();
            await page.waitUntil(15000, (name) => caches.keys().then((names) => names.length === 1 && names[0] === name),
                                 `quirsel-${version}`);
            // ...and the next one is the new version, also with no network.
            await server.close();
            await page.reload();
            const html = await page.evaluate(() => fetch('index.html').then((r) => r.text()));
            assert.match(html, /the next version/);
            assert.match(await page.evaluate(() => new XMLSerializer().serializeToString(document)), /the next version/);
            assert.equal(await power(page), '33.');
        });
    });

    test('the maskable icons keep the drawing inside the safe zone, on the background colour', async () => {
        await withSiteCopy({ engine }, async (page, { server }) => {
            await page.goto(server.origin + '/');
            const result = await page.evaluate(async () => {
                const manifest = await (await fetch('manifest.webmanifest')).json();
                const out = [];
                for (const icon of manifest.icons.filter((i) => i.purpose === 'maskable')) {
                    const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
                    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
                    const context = canvas.getContext('2d');
                    context.drawImage(bitmap, 0, 0);
                    const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
                    const hex = (i) => '#' + [0, 1, 2].map((k) => data[i + k].toString(16).padStart(2, '0')).join('').toUpperCase();
                    const size = bitmap.width, centre = size / 2;
                    let outside = 0, inside = 0, other = 0;
                    for (let y = 0; y < size; ++y) {
                        for (let x = 0; x < size; ++x) {
                            const i = 4 * (y * size + x);
                            const isBackground = hex(i) === manifest.background_color && data[i + 3] === 255;
                            if (Math.hypot(x + 0.5 - centre, y + 0.5 - centre) > 0.4 * size) {
                                outside += 1;
                                other += isBackground ? 0 : 1;
                            } else if (!isBackground) {
                                inside += 1;
                            }
                        }
                    }
                    out.push({ src: icon.src, size, outside, other, drawn: inside / (Math.PI * (0.4 * size) ** 2) });
                }
                return out;
            });
            assert.equal(result.length, 2);
            for (const icon of result) {
                assert.equal(icon.other, 0, `${icon.src}: the drawing reaches outside the safe zone`);
                assert.ok(icon.drawn > 0.2, `${icon.src}: the drawing fills ${icon.drawn} of the safe zone`);
            }
        });
    });
}
