// SPDX-License-Identifier: MIT
// Keeps the site for use with no network: registers the service worker,
// where the browser has them. Nothing else.
if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {
        // Without it the page still works while the network does.
    });
}
