export { type LoadContext, registerLoad, startLoadSchedule } from './loadSchedule';
