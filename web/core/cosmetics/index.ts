export { CosmeticsGallery } from './CosmeticsGallery';
