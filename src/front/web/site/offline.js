// The site kept for use offline by its service worker (sw.js, made by the
// build with the list and the version of the site's files), registered once
// the page has loaded, so that it takes nothing from the page's start.

export function startOffline() {
  if (!('serviceWorker' in navigator)) return;
  const register = () => navigator.serviceWorker.register('sw.js').catch((e) => {
    console.warn('The site is not kept for use offline: ' + e);
  });
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register);
}
