// Writes threejs_lamp.glb with three.js's own glTF exporter, as a file made by another
// program for the import tests: a desk lamp of three boxes and a cone in a hierarchy, two
// plain-coloured materials, and one animation that swings the arm and nods the shade.
//
//   npm install three@0.160.0 && node make_threejs_lamp.mjs threejs_lamp.glb
//
// Node has no FileReader, which the exporter uses to turn its Blob into bytes: a small one
// over Blob.arrayBuffer stands in.
import fs from 'fs';
import * as THREE from 'three';
import {GLTFExporter} from 'three/examples/jsm/exporters/GLTFExporter.js';

globalThis.FileReader = class {
    readAsArrayBuffer(blob) {
        blob.arrayBuffer().then((bytes) => {
            this.result = bytes;
            this.onloadend?.();
        });
    }
    readAsDataURL(blob) {
        blob.arrayBuffer().then((bytes) => {
            this.result = `data:${blob.type || 'application/octet-stream'};base64,` +
                          Buffer.from(bytes).toString('base64');
            this.onloadend?.();
        });
    }
};

const steel = new THREE.MeshStandardMaterial({name: 'steel', color: 0x8090a0});
const paint = new THREE.MeshStandardMaterial({name: 'paint', color: 0xd02020});

const scene = new THREE.Scene();
const base = new THREE.Mesh(new THREE.BoxGeometry(0.4, 0.05, 0.3), steel);
base.name = 'base';
scene.add(base);
const arm = new THREE.Mesh(new THREE.BoxGeometry(0.04, 0.5, 0.04), paint);
arm.name = 'arm';
arm.geometry.translate(0, 0.25, 0); // turns about its foot
arm.position.set(0, 0.025, 0);
arm.rotation.set(0, 0, -0.3);
base.add(arm);
const shade = new THREE.Mesh(new THREE.ConeGeometry(0.08, 0.12, 8), steel);
shade.name = 'shade';
shade.position.set(0, 0.5, 0);
shade.rotation.set(0, 0, 2.2);
arm.add(shade);

const times = [0, 0.5, 1, 1.5, 2];
const turn = (angles) => angles.flatMap((z) =>
    new THREE.Quaternion().setFromEuler(new THREE.Euler(0, 0, z)).toArray());
const clip = new THREE.AnimationClip('swing', 2, [
    new THREE.QuaternionKeyframeTrack('arm.quaternion', times, turn([-0.3, 0.3, 0.6, 0.3, -0.3])),
    new THREE.QuaternionKeyframeTrack('shade.quaternion', times, turn([2.2, 2.0, 1.8, 2.0, 2.2])),
    new THREE.VectorKeyframeTrack('base.position', [0, 1, 2], [0, 0, 0, 0.05, 0, 0, 0, 0, 0]),
]);

new GLTFExporter().parse(scene, (glb) => {
    fs.writeFileSync(process.argv[2] || 'threejs_lamp.glb', Buffer.from(glb));
}, (error) => {
    console.error(error);
    process.exit(1);
}, {binary: true, animations: [clip]});
