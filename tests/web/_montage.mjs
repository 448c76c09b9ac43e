import { launch } from './lib.mjs';
import { readdirSync, readFileSync } from 'node:fs';
const dir = 'build-web/screenshots';
const out = process.argv[2];
const names = readdirSync(`${dir}/chromium`);
const b = await launch(['--allow-file-access-from-files']);
const p = await b.newPage();
for (const name of names) {
  const imgs = ['chromium', 'firefox', 'webkit'].map((e) => `<figure style="margin:2px"><figcaption>${e}</figcaption><img src="data:image/png;base64,${readFileSync(`${dir}/${e}/${name}`).toString('base64')}" style="width:${process.argv[3] ?? 'auto'}"></figure>`).join('');
  await p.setViewport({ width: name.includes('narrow') ? 1100 : 1900, height: 600 });
  await p.setContent(`<body style="margin:0;display:flex;align-items:flex-start">${imgs}</body>`);
  await p.screenshot({ path: `${out}/${name}`, fullPage: true });
}
await b.close();
