export { ImageUploadField } from './ImageUploadField';
